# Reads the includes of every library folder again, as the configure step
# does, so that an include added since the last configure is caught too:
#   cmake -DSOURCE_DIR=<source dir> -DLAYOUT=<build dir>/FalakinLayout.cmake -P CheckIncludes.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/FalakinLayers.cmake)

set(report "")
function(falakin_folder_uses folder)
  falakin_include_faults(faults ${SOURCE_DIR} ${folder} ${ARGN})
  falakin_include_fault_text(text ${folder} "${faults}")
  set(report "${report}${text}" PARENT_SCOPE)
endfunction()

include(${LAYOUT})
if(report)
  message(FATAL_ERROR "${report}")
endif()
