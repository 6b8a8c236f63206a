# Fails when a source file includes a header of a layer it may not use.
# Each layer may include its own headers and those of the layers listed for
# it; the programs' main files may include every layer. Run as
#   cmake -DSOURCE_DIR=<repository> -P cmake/check_layers.cmake
set(allowed_platform   platform)
set(allowed_labeldata  labeldata platform)
set(allowed_exchange   exchange labeldata platform)
set(allowed_command_line command_line exchange labeldata platform)
set(allowed_console    console labeldata platform)
set(allowed_manager    manager console exchange labeldata platform)
set(allowed_printing   printing console labeldata platform)
set(layers platform labeldata exchange command_line console manager printing)

set(faults "")
foreach(layer ${layers})
  file(GLOB_RECURSE files "${SOURCE_DIR}/src/${layer}/*.h" "${SOURCE_DIR}/src/${layer}/*.cc")
  foreach(f ${files})
    file(STRINGS "${f}" includes REGEX "^#include \"[a-z_]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([a-z_]+)/.*" "\\1" used "${line}")
      # generated/ holds headers the build writes for the layer that asks.
      if(used STREQUAL "generated")
        continue()
      endif()
      list(FIND allowed_${layer} "${used}" found)
      if(found EQUAL -1)
        file(RELATIVE_PATH rel "${SOURCE_DIR}" "${f}")
        list(APPEND faults "${rel}: ${line} (${layer} may use: ${allowed_${layer}})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "A layer includes a header above it:\n  ${text}")
endif()
