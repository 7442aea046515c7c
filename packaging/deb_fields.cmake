# Run by CPack once the .deb is built (CPACK_POST_BUILD_SCRIPTS). CPack's DEB generator cannot write
# a Built-Using field, and its Installed-Size is not the one dpkg counts; this rewrites both in the
# package's control file and builds the package again from the same files.
foreach(deb ${CPACK_PACKAGE_FILES})
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  set(root "${deb}.root")
  file(REMOVE_RECURSE "${root}")
  execute_process(COMMAND dpkg-deb -R "${deb}" "${root}" COMMAND_ERROR_IS_FATAL ANY)

  # As dpkg-gencontrol counts: each file's size in KiB rounded up, and 1 for each directory or link.
  file(GLOB_RECURSE entries LIST_DIRECTORIES true "${root}/*")
  set(kib 0)
  foreach(entry ${entries})
    if(entry MATCHES "^${root}/DEBIAN(/|$)")
      continue()
    elseif(IS_SYMLINK "${entry}" OR IS_DIRECTORY "${entry}")
      math(EXPR kib "${kib} + 1")
    else()
      file(SIZE "${entry}" bytes)
      math(EXPR kib "${kib} + (${bytes} + 1023) / 1024")
    endif()
  endforeach()

  file(READ "${root}/DEBIAN/control" control)
  string(REGEX REPLACE "Installed-Size: [0-9]+" "Installed-Size: ${kib}" control "${control}")
  string(STRIP "${control}" control)
  if(CPACK_TOWERHOP_BUILT_USING)
    string(APPEND control "\nBuilt-Using: ${CPACK_TOWERHOP_BUILT_USING}")
  endif()
  string(APPEND control "\n")
  file(WRITE "${root}/DEBIAN/control" "${control}")
  execute_process(COMMAND dpkg-deb --root-owner-group --build "${root}" "${deb}" OUTPUT_QUIET
    COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${root}")
endforeach()
