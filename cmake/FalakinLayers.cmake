# The layers of the source tree, lowest first. A library folder uses folders
# of its own layer or below, and of those only the libraries it names in DEPS
# and what they use in turn. The link step alone does not hold this: a header
# that defines everything inline links all the same, so the includes are read.
set(FALAKIN_LAYERS base persian platform falakin zehkan tools)

# falakin_check_layer_order(<folders...>): stops the configure step when a
# folder comes after a folder of a layer above its own, which would let it
# name that folder's library in DEPS.
function(falakin_check_layer_order)
  set(highest -1)
  foreach(folder IN LISTS ARGN)
    string(REGEX REPLACE "/.*" "" layer "${folder}")
    list(FIND FALAKIN_LAYERS "${layer}" rank)
    if(rank EQUAL -1)
      message(FATAL_ERROR "${folder} belongs to no layer of FALAKIN_LAYERS")
    endif()
    if(rank LESS highest)
      list(JOIN FALAKIN_LAYERS ", " layers)
      message(FATAL_ERROR "${folder} comes after ${highest_folder}, a folder of a layer above it: "
                          "the layers are ${layers}, lowest first")
    endif()
    set(highest ${rank})
    set(highest_folder ${folder})
  endforeach()
endfunction()

# falakin_include_faults(<out> <source dir> <folder> [<folders it may use>...]):
# every #include "<dir>/<file>" in the folder's own files whose <dir> is a
# folder of the source tree other than its own and those it may use.
function(falakin_include_faults out source_dir folder)
  set(faults "")
  file(GLOB files ${source_dir}/${folder}/*.cpp ${source_dir}/${folder}/*.h)
  foreach(file IN LISTS files)
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
      get_filename_component(dir "${header}" DIRECTORY)
      string(REGEX REPLACE "/.*" "" top "${dir}")
      if(dir AND IS_DIRECTORY ${source_dir}/${top} AND NOT dir STREQUAL folder AND NOT dir IN_LIST ARGN)
        file(RELATIVE_PATH name ${source_dir} ${file})
        list(APPEND faults "${name}: #include \"${header}\"")
      endif()
    endforeach()
  endforeach()
  set(${out} "${faults}" PARENT_SCOPE)
endfunction()

# The message for include faults of a folder; empty when there are none.
function(falakin_include_fault_text out folder faults)
  set(text "")
  if(faults)
    list(JOIN faults "\n  " lines)
    string(CONCAT text "${folder} includes a header of a folder it does not use (one above it, or one "
                  "missing from its DEPS):\n  ${lines}\n")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
