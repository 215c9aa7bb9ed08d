# FF_SANITIZE: every library and test with AddressSanitizer and
# UndefinedBehaviorSanitizer; any report aborts the program, so a test fails.
# FF_BUILD_FUZZ: the libFuzzer targets under tests/fuzz (clang only), over the
# same libraries built with both sanitizers and the fuzzer's coverage hooks.
option(FF_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(FF_BUILD_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
# FF_SANITIZE_THREAD: the same with ThreadSanitizer, for the walk's workers.
option(FF_SANITIZE_THREAD "Build everything with ThreadSanitizer" OFF)
if(FF_SANITIZE_THREAD AND (FF_SANITIZE OR FF_BUILD_FUZZ))
  message(FATAL_ERROR "ThreadSanitizer does not go with the other sanitizers")
endif()
if(FF_SANITIZE_THREAD)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

if(FF_SANITIZE OR FF_BUILD_FUZZ)
  set(FF_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
                         -fno-omit-frame-pointer)
  add_compile_options(${FF_SANITIZER_FLAGS})
  add_link_options(${FF_SANITIZER_FLAGS})
  # AddressSanitizer cannot see a read past a string's end that stays inside
  # its buffer (the terminator, spare capacity, the short-string space); the
  # library's own checks on [] and the like can.
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()

if(FF_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "FF_BUILD_FUZZ needs clang++ (-DCMAKE_CXX_COMPILER=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
