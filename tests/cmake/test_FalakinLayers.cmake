# Configures small source trees laid out as this one is and checks which the
# layer check stops, and with what message:
#   cmake -DSOURCE_DIR=<source dir> -DWORK_DIR=<scratch dir> -P test_FalakinLayers.cmake
#
# Each case: a name, FALAKIN_FOLDERS, the expected outcome ("ok", or the
# words the failure must say), then "<file>=<contents>" entries ("|" stands
# for a line break). Nothing is compiled: the check is at configure time.
# Entries written "later:<file>=<contents>" are an edit made after the
# configure, which must then pass: the outcome judged is that of reading the
# includes again, as the layers_includes test does.

cmake_minimum_required(VERSION 3.25)

set(failures 0)

function(write_entry root entry)
  string(REGEX MATCH "^[^=]*" path "${entry}")
  string(REGEX REPLACE "^[^=]*=" "" contents "${entry}")
  string(REPLACE "|" "\n" contents "${contents}")
  file(WRITE ${root}/${path} "${contents}\n")
endfunction()

function(run_case name folders expected)
  set(root ${WORK_DIR}/${name})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  file(WRITE ${root}/CMakeLists.txt
       "cmake_minimum_required(VERSION 3.25)\n"
       "project(Fixture LANGUAGES CXX)\n"
       "list(APPEND CMAKE_MODULE_PATH ${SOURCE_DIR}/cmake)\n"
       "include(FalakinLibrary)\n"
       "falakin_add_folders(${folders})\n")
  set(later "")
  foreach(entry IN LISTS ARGN)
    if(entry MATCHES "^later:")
      string(REGEX REPLACE "^later:" "" entry "${entry}")
      list(APPEND later "${entry}")
      continue()
    endif()
    write_entry(${root} "${entry}")
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${root} -B ${root}/build
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(wrong "")
  if(later AND NOT status EQUAL 0)
    set(wrong "was stopped before the edit")
  elseif(later)
    foreach(entry IN LISTS later)
      write_entry(${root} "${entry}")
    endforeach()
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${root} -DLAYOUT=${root}/build/FalakinLayout.cmake
                            -P ${SOURCE_DIR}/cmake/CheckIncludes.cmake
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  endif()
  if(wrong)
  elseif(expected STREQUAL "ok")
    if(NOT status EQUAL 0)
      set(wrong "was stopped")
    endif()
  elseif(status EQUAL 0)
    set(wrong "was not stopped")
  else()
    string(REGEX REPLACE "[ \n]+" " " said "${out}")
    foreach(word IN LISTS expected)
      string(FIND "${said}" "${word}" at)
      if(at EQUAL -1)
        string(APPEND wrong "did not say '${word}'; ")
      endif()
    endforeach()
  endif()
  if(wrong)
    message(SEND_ERROR "${name}: ${wrong}\n${out}")
    math(EXPR failures "${failures} + 1")
    set(failures ${failures} PARENT_SCOPE)
  else()
    message(STATUS "${name}: as expected")
  endif()
endfunction()

set(text_lib "persian/text/CMakeLists.txt=falakin_add_library(persian_text)"
             "persian/text/Text.h=#pragma once"
             "persian/text/Text.cpp=#include \"persian/text/Text.h\"")
set(bde_lib "platform/bde/CMakeLists.txt=falakin_add_library(bde DEPS persian_text)"
            "platform/bde/DbErrors.h=#pragma once"
            "platform/bde/Table.cpp=#include \"platform/bde/DbErrors.h\"|#include \"persian/text/Text.h\"")

# A folder includes its own headers and those of the folders it uses, also
# through another one; quoted includes from outside the tree are no concern.
run_case(sound "persian/text platform/bde falakin/data" ok
  "${text_lib};${bde_lib}"
  "falakin/data/CMakeLists.txt=falakin_add_library(falakin_data DEPS bde)"
  "falakin/data/Data.cpp=#include \"persian/text/Text.h\"|#include \"platform/bde/DbErrors.h\"|#include \"gtest/gtest.h\"")
# The shared Persian widgets word the table layer's error: a header-only
# include up the layers, which links all the same.
run_case(include_up "persian/text persian/widgets platform/bde" "persian/widgets includes;persian/widgets/Application.cpp: #include \"platform/bde/DbErrors.h\""
  "${text_lib};${bde_lib}"
  "persian/widgets/CMakeLists.txt=falakin_add_library(persian_widgets DEPS persian_text)"
  "persian/widgets/Application.cpp=#include \"persian/text/Text.h\"|#include \"platform/bde/DbErrors.h\"")
# The same include written in a header of the widgets, which no .cpp of
# theirs includes yet: it reaches every file that will.
run_case(include_up_in_header "persian/text persian/widgets platform/bde"
  "persian/widgets includes;persian/widgets/Application.h: #include \"platform/bde/DbErrors.h\""
  "${text_lib};${bde_lib}"
  "persian/widgets/CMakeLists.txt=falakin_add_library(persian_widgets DEPS persian_text)"
  "persian/widgets/Application.h=#pragma once|#include \"persian/text/Text.h\"|#include \"platform/bde/DbErrors.h\""
  "persian/widgets/Application.cpp=#include \"persian/text/Text.h\"")
# The same header added after the configure, before anything is built.
run_case(include_up_in_header_since "persian/text persian/widgets platform/bde"
  "persian/widgets includes;persian/widgets/Application.h: #include \"platform/bde/DbErrors.h\""
  "${text_lib};${bde_lib}"
  "persian/widgets/CMakeLists.txt=falakin_add_library(persian_widgets DEPS persian_text)"
  "persian/widgets/Application.cpp=#include \"persian/text/Text.h\""
  "later:persian/widgets/Application.h=#pragma once|#include \"platform/bde/DbErrors.h\"")
# The same include with the table layer earlier in the list, but not named
# in DEPS.
run_case(include_not_used "persian/text platform/bde platform/report" "platform/report/Report.cpp: #include \"platform/bde/DbErrors.h\""
  "${text_lib};${bde_lib}"
  "platform/report/CMakeLists.txt=falakin_add_library(report DEPS persian_text)"
  "platform/report/Report.cpp=#include \"platform/bde/DbErrors.h\"")
# The Persian text uses number text kept in the platform layer, listed first
# and named in DEPS so that it links.
run_case(layer_up "platform/numbers persian/text" "persian/text comes after platform/numbers"
  "platform/numbers/CMakeLists.txt=falakin_add_library(c_numbers)"
  "platform/numbers/CNumberText.h=#pragma once"
  "platform/numbers/CNumberText.cpp=#include \"platform/numbers/CNumberText.h\""
  "persian/text/CMakeLists.txt=falakin_add_library(persian_text DEPS c_numbers)"
  "persian/text/Text.cpp=#include \"platform/numbers/CNumberText.h\"")

if(failures)
  message(FATAL_ERROR "${failures} case(s) of the layer check went wrong")
endif()
