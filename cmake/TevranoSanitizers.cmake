if(TEVRANO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # GCC's flow analysis under the sanitizers reports uninitialised reads inside the standard
  # library (<regex>, <functional>) that are not there; keep -Werror usable for our own code.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
  # The handlers that let thread cancellation through (`catch (abi::__forced_unwind&)`, bound to
  # no object) sit in functions marked TEVRANO_CATCHES_FORCED_UNWIND (platform/ForcedUnwind.h),
  # which the sanitizer leaves out; every other null reference it still stops on.
endif()
