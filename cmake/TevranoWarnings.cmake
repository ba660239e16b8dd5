# tevrano_warnings(target): our own code builds with a strict warning set; CEGUI and OGRE come
# in as SYSTEM headers so their deprecation noise never breaks -Werror.
function(tevrano_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wformat=2)
  if(TEVRANO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
