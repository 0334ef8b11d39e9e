# falakin_add_library(<target> [SHARED] [QT] DEPS <targets...> [EXTERNAL <libs...>] [EXCLUDE <files...>])
#
# A library made of every .cpp/.h in the calling folder but the EXCLUDE
# files (a program's entry beside its library). Every dependency
# must be a library of a folder added before this one (FALAKIN_FOLDERS is in
# dependency order): a misspelt name or an arrow up the layers stops the
# configure step instead of leaving the library without it.
function(falakin_add_library name)
  cmake_parse_arguments(L "SHARED;QT" "" "DEPS;EXTERNAL;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  foreach(excluded IN LISTS L_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  if(NOT sources)
    return()
  endif()
  file(GLOB all CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  foreach(excluded IN LISTS L_EXCLUDE)
    list(REMOVE_ITEM all ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  if(L_SHARED)
    add_library(${name} SHARED ${all})
  else()
    add_library(${name} STATIC ${all})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  foreach(dep IN LISTS L_DEPS)
    if(NOT TARGET ${dep})
      message(FATAL_ERROR "${name} (${CMAKE_CURRENT_SOURCE_DIR}) depends on '${dep}', which is no library "
                          "of a folder added before it: a misspelt name, or a folder that comes later in "
                          "FALAKIN_FOLDERS")
    endif()
    target_link_libraries(${name} PUBLIC ${dep})
  endforeach()
  if(L_EXTERNAL)
    target_link_libraries(${name} PUBLIC ${L_EXTERNAL})
  endif()
  if(L_QT)
    target_link_libraries(${name} PUBLIC Qt6::Widgets Qt6::PrintSupport Qt6::Charts)
  endif()
endfunction()
