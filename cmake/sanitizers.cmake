# AddressSanitizer and UndefinedBehaviorSanitizer, plus the float-to-integer overflow check that
# "undefined" leaves out (authored durations and counts turn into sample and array indices).
include(CheckCXXCompilerFlag)
set(kestrel_sanitizers address,undefined)
set(kestrel_fatal undefined)
set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=float-cast-overflow)
check_cxx_compiler_flag(-fsanitize=float-cast-overflow KESTREL_HAS_FLOAT_CAST_OVERFLOW)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
if(KESTREL_HAS_FLOAT_CAST_OVERFLOW)
  string(APPEND kestrel_sanitizers ",float-cast-overflow")
  string(APPEND kestrel_fatal ",float-cast-overflow")
endif()
add_compile_options(-fsanitize=${kestrel_sanitizers} -fno-omit-frame-pointer -fno-sanitize-recover=${kestrel_fatal})
add_link_options(-fsanitize=${kestrel_sanitizers})
