include(FalakinLayers)

# falakin_add_folders(<folders...>): adds the library folders in dependency
# order, each after every folder it uses, after checking that the order keeps
# the layers. What each folder may include is written down for the test that
# reads the includes again after an edit (FalakinLayout.cmake in the build
# folder).
function(falakin_add_folders)
  falakin_check_layer_order(${ARGN})
  list(JOIN ARGN " " folders)
  file(WRITE ${PROJECT_BINARY_DIR}/FalakinLayout.cmake "falakin_check_layer_order(${folders})\n")
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${PROJECT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${PROJECT_SOURCE_DIR}/${dir})
    endif()
  endforeach()
endfunction()

# falakin_add_library(<target> [SHARED] [QT] DEPS <targets...> [EXTERNAL <libs...>] [EXCLUDE <files...>])
#
# A library made of every .cpp/.h in the calling folder but the EXCLUDE
# files (a program's entry beside its library). Every dependency
# must be a library of a folder added before this one (FALAKIN_FOLDERS is in
# dependency order): a misspelt name or an arrow up the layers stops the
# configure step instead of leaving the library without it. So does an
# #include of a folder that is neither the library's own nor one it uses
# (through DEPS, directly or not).
function(falakin_add_library name)
  cmake_parse_arguments(L "SHARED;QT" "" "DEPS;EXTERNAL;EXCLUDE" ${ARGN})
  set(uses "")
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
    get_target_property(dep_folder ${dep} FALAKIN_FOLDER)
    if(dep_folder)
      get_target_property(dep_uses ${dep} FALAKIN_USES)
      if(NOT dep_uses)
        set(dep_uses "")
      endif()
      list(APPEND uses ${dep_folder} ${dep_uses})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES uses)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES FALAKIN_FOLDER "${folder}" FALAKIN_USES "${uses}")
  falakin_include_faults(faults ${PROJECT_SOURCE_DIR} ${folder} ${uses})
  falakin_include_fault_text(text ${folder} "${faults}")
  if(text)
    message(FATAL_ERROR "${text}")
  endif()
  list(JOIN uses " " uses_text)
  file(APPEND ${PROJECT_BINARY_DIR}/FalakinLayout.cmake "falakin_folder_uses(${folder} ${uses_text})\n")
  if(L_EXTERNAL)
    target_link_libraries(${name} PUBLIC ${L_EXTERNAL})
  endif()
  if(L_QT)
    target_link_libraries(${name} PUBLIC Qt6::Widgets Qt6::PrintSupport Qt6::Charts)
  endif()
endfunction()
