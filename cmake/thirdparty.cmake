# Debian's header-only libraries are reached through a folder that holds only them, so that a
# cross build (emscripten) never picks up the host's /usr/include as a whole.
set(KESTREL_THIRDPARTY_INCLUDE "${CMAKE_BINARY_DIR}/thirdparty/include")
file(MAKE_DIRECTORY "${KESTREL_THIRDPARTY_INCLUDE}")

function(kestrel_link_header_library name)
  set(found "")
  foreach(root /usr/include /usr/local/include)
    if(EXISTS "${root}/${name}")
      set(found "${root}/${name}")
      break()
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "Header library '${name}' not found; run tools/setup.sh")
  endif()
  if(NOT EXISTS "${KESTREL_THIRDPARTY_INCLUDE}/${name}")
    file(CREATE_LINK "${found}" "${KESTREL_THIRDPARTY_INCLUDE}/${name}" SYMBOLIC)
  endif()
endfunction()

kestrel_link_header_library(nlohmann)
kestrel_link_header_library(glm)

add_library(kestrel_thirdparty INTERFACE)
target_include_directories(kestrel_thirdparty SYSTEM INTERFACE "${KESTREL_THIRDPARTY_INCLUDE}")
target_compile_definitions(kestrel_thirdparty INTERFACE GLM_ENABLE_EXPERIMENTAL)
