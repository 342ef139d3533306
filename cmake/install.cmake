# What `cmake --install` puts where, and the packages CPack makes of it: on
# Windows a zip to unpack and run, on Linux a .deb with a menu entry. Either
# way the game keeps its data and recordings in folders beside the program.
set(BB_VERSION_SHORT "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_TWEAK}")

# Texts for people to read, with the line ends Notepad expects on Windows.
if(WIN32)
  set(bb_newlines CRLF)
else()
  set(bb_newlines UNIX)
endif()

# The credits of the pictures and of the sounds, as one text.
set(bb_credits "${CMAKE_BINARY_DIR}/generated/CREDITS.txt")
file(READ "${CMAKE_SOURCE_DIR}/tools/assets/credits/pictures.md" pictures)
file(READ "${CMAKE_SOURCE_DIR}/tools/assets/credits/sounds.md" sounds)
file(CONFIGURE OUTPUT "${bb_credits}" CONTENT "Bimbleboo ${BB_VERSION_SHORT}: credits\n\n${pictures}\n${sounds}" @ONLY
  NEWLINE_STYLE ${bb_newlines})

set(CPACK_PACKAGE_NAME "bimbleboo")
set(CPACK_PACKAGE_VENDOR "Bimbleboo developers")
set(CPACK_PACKAGE_VERSION "${BB_VERSION_SHORT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Full-screen picture-and-sound keyboard game for babies and toddlers")

if(WIN32)
  install(TARGETS bimbleboo RUNTIME DESTINATION .)
  install(DIRECTORY data sounds DESTINATION .)
  configure_file(tools/windows/README-windows.txt "${CMAKE_BINARY_DIR}/generated/README-windows.txt" @ONLY
    NEWLINE_STYLE CRLF)
  install(FILES "${CMAKE_BINARY_DIR}/generated/README-windows.txt" "${bb_credits}" DESTINATION .)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(bb_windows win32)
  else()
    set(bb_windows win64)
  endif()
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME "Bimbleboo-${BB_VERSION_SHORT}-${bb_windows}")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
  include(GNUInstallDirs)
  set(bb_home "lib/bimbleboo")
  install(TARGETS bimbleboo RUNTIME DESTINATION "${bb_home}")
  install(DIRECTORY data sounds DESTINATION "${bb_home}")
  # The about picture sends the grown-up to the read-me in the program's folder.
  install(FILES tools/linux/README.txt DESTINATION "${bb_home}")
  # The command on the PATH is a link; the game finds its data beside its real self.
  file(CREATE_LINK "../${bb_home}/bimbleboo" "${CMAKE_BINARY_DIR}/generated/bimbleboo-link" SYMBOLIC)
  install(FILES "${CMAKE_BINARY_DIR}/generated/bimbleboo-link" DESTINATION "${CMAKE_INSTALL_BINDIR}" RENAME bimbleboo)
  install(FILES tools/linux/org.bimbleboo.Bimbleboo.desktop DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  install(FILES tools/linux/org.bimbleboo.Bimbleboo.metainfo.xml DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
  foreach(size 16 32 48 64 128 256)
    install(FILES assets/icon/bimbleboo-${size}.png RENAME bimbleboo.png
      DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
  endforeach()
  install(FILES assets/icon/bimbleboo.svg DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
  install(FILES "${bb_credits}" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/bimbleboo" RENAME CREDITS)

  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Bimbleboo developers")
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}
 A child bashes the keyboard: every letter or digit key brings up a large
 picture, speaks the letter and spells the word that goes with it.")
  # dpkg-shlibdeps reads the libraries the game links (the SDL2 family,
  # libstdc++, libc) and names their packages with the versions needed.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
include(CPack)
