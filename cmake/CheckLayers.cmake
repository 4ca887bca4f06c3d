# cmake -DSOURCE_DIR=<source root> -P cmake/CheckLayers.cmake
# Fails when a source file of a library folder includes a header of a folder
# listed after its own in VEKO_LAYERS, naming the file and the include.
# Tests, benchmarks and fuzz targets are no layers and are not checked.
if(NOT SOURCE_DIR)
  get_filename_component(SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/VekoLayers.cmake)

# The index in VEKO_LAYERS of the layer owning a relative path (the longest
# layer folder it lies in), or -1.
function(veko_layer_of path out)
  set(_best -1)
  set(_bestLength 0)
  set(_index 0)
  foreach(_layer IN LISTS VEKO_LAYERS)
    string(LENGTH "${_layer}/" _length)
    string(FIND "${path}" "${_layer}/" _at)
    if(_at EQUAL 0 AND _length GREATER _bestLength)
      set(_best ${_index})
      set(_bestLength ${_length})
    endif()
    math(EXPR _index "${_index} + 1")
  endforeach()
  set(${out} ${_best} PARENT_SCOPE)
endfunction()

set(_faults 0)
foreach(_layer IN LISTS VEKO_LAYERS)
  file(GLOB_RECURSE _files RELATIVE ${SOURCE_DIR}
       ${SOURCE_DIR}/${_layer}/*.cpp ${SOURCE_DIR}/${_layer}/*.h ${SOURCE_DIR}/${_layer}/*.c)
  foreach(_file IN LISTS _files)
    veko_layer_of("${_file}" _own)
    list(GET VEKO_LAYERS ${_own} _ownName)
    if(NOT _ownName STREQUAL _layer)
      continue() # a sub-folder that is a layer of its own
    endif()
    file(STRINGS ${SOURCE_DIR}/${_file} _includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(_line IN LISTS _includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" _header "${_line}")
      veko_layer_of("${_header}" _used)
      if(_used GREATER _own)
        list(GET VEKO_LAYERS ${_used} _usedName)
        message("${_file}: includes \"${_header}\" of ${_usedName}, which lies above ${_layer}")
        math(EXPR _faults "${_faults} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()
if(_faults GREATER 0)
  message(FATAL_ERROR "${_faults} include(s) reach a higher layer")
endif()
message(STATUS "Layers: no include reaches a higher layer")
