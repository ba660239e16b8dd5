if(TEVRANO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # GCC's flow analysis under the sanitizers reports uninitialised reads inside the standard
  # library (<regex>, <functional>) that are not there; keep -Werror usable for our own code.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
    # Thread cancellation unwinds with an exception that has no C++ object: the handler
    # `catch (abi::__forced_unwind&)`, the only way to let it through, binds a reference to null
    # and GCC's null check stops the process there. AddressSanitizer still stops on any real
    # null dereference.
    add_compile_options(-fno-sanitize=null)
  endif()
endif()
