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
  configure_file(LICENSE "${CMAKE_BINARY_DIR}/generated/LICENSE.txt" @ONLY NEWLINE_STYLE CRLF)
  install(FILES "${CMAKE_BINARY_DIR}/generated/README-windows.txt" "${bb_credits}"
    "${CMAKE_BINARY_DIR}/generated/LICENSE.txt" DESTINATION .)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(bb_windows win32)
  else()
    set(bb_windows win64)
  endif()
  set(CPACK_GENERATOR ZIP)
  # The zip unpacks into one folder of its own name, never loose into the folder it is opened in.
  set(CPACK_PACKAGE_FILE_NAME "Bimbleboo-${BB_VERSION_SHORT}-${bb_windows}")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  # The installer's script; tools/windows/build.sh runs makensis on it.
  configure_file(tools/windows/installer.nsi.in "${CMAKE_BINARY_DIR}/generated/installer.nsi" @ONLY)
else()
  include(GNUInstallDirs)
  # Laid out as Debian places a game: the command in /usr/games, the program
  # in /usr/lib/games, its data in /usr/share/games. The game looks for its
  # data beside its real self, so the program's folder links to the data.
  set(bb_home "lib/games/bimbleboo")
  set(bb_data "share/games/bimbleboo")
  set(bb_doc "${CMAKE_INSTALL_DATADIR}/doc/bimbleboo")
  install(TARGETS bimbleboo RUNTIME DESTINATION "${bb_home}")
  # A stripped install also drops the compiler's notes, as Debian's own packages do.
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${bb_home}/bimbleboo\" COMMAND_ERROR_IS_FATAL ANY)
  endif()")
  install(DIRECTORY data sounds DESTINATION "${bb_data}")
  # The about picture sends the grown-up to the read-me in the program's folder.
  install(FILES tools/linux/README.txt DESTINATION "${bb_home}")
  set(bb_links "${CMAKE_BINARY_DIR}/generated/links")
  file(MAKE_DIRECTORY "${bb_links}")
  file(CREATE_LINK "../${bb_home}/bimbleboo" "${bb_links}/bimbleboo" SYMBOLIC)
  install(FILES "${bb_links}/bimbleboo" DESTINATION games)
  foreach(folder data sounds)
    file(CREATE_LINK "../../../${bb_data}/${folder}" "${bb_links}/${folder}" SYMBOLIC)
    install(FILES "${bb_links}/${folder}" DESTINATION "${bb_home}")
  endforeach()
  install(FILES tools/linux/org.bimbleboo.Bimbleboo.desktop tools/linux/org.bimbleboo.Bimbleboo.MakeItYours.desktop
    DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  install(FILES tools/linux/org.bimbleboo.Bimbleboo.metainfo.xml DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
  foreach(size 16 32 48 64 128 256)
    install(FILES assets/icon/bimbleboo-${size}.png RENAME bimbleboo.png
      DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
  endforeach()
  install(FILES assets/icon/bimbleboo.svg DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")

  # The manual page and the changelog, compressed as Debian wants them:
  # the most, and without a name or time stamp in the gzip header.
  function(bb_gzip source target)
    configure_file("${source}" "${CMAKE_BINARY_DIR}/generated/${target}" @ONLY)
    execute_process(COMMAND gzip -9nc "${CMAKE_BINARY_DIR}/generated/${target}"
      OUTPUT_FILE "${CMAKE_BINARY_DIR}/generated/${target}.gz" COMMAND_ERROR_IS_FATAL ANY)
  endfunction()
  # The changelog's newest entry must be the version being packaged.
  file(STRINGS tools/linux/changelog bb_changelog_top LIMIT_COUNT 1)
  if(NOT bb_changelog_top MATCHES "^bimbleboo \\(${BB_VERSION_SHORT}\\) ")
    message(FATAL_ERROR "tools/linux/changelog: the newest entry is not ${BB_VERSION_SHORT}")
  endif()
  bb_gzip(tools/linux/bimbleboo.6 bimbleboo.6)
  bb_gzip(tools/linux/changelog changelog)
  install(FILES "${CMAKE_BINARY_DIR}/generated/bimbleboo.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
  install(FILES "${CMAKE_BINARY_DIR}/generated/changelog.gz" tools/linux/copyright DESTINATION "${bb_doc}")
  install(FILES "${bb_credits}" DESTINATION "${bb_doc}" RENAME CREDITS)

  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Bimbleboo developers <developers@bimbleboo.org>")
  # The synopsis is CPACK_PACKAGE_DESCRIPTION_SUMMARY; this is the text under it.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A child bashes the keyboard: every letter or digit key brings up a large
picture, speaks the letter and spells the word that goes with it in big
letters. A click speaks the word again; moving the mouse over the spelled
letters lights them up and speaks them. Quiet music plays.

While the game runs, the system keys and desktop shortcuts stay inside it
and input pauses for a moment after every key, so a child cannot easily
leave it; small pictures in a corner let a grown-up quit. British or
American English.")
  # dpkg-shlibdeps reads the libraries the game links (the SDL2 family,
  # libstdc++, libc) and names their packages with the versions needed.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_STRIP_FILES ON)
  # lintian finds no error and no warning (tools/linux/package.sh --prove).
  # Informational tags left on purpose:
  # - package-contains-documentation-outside-usr-share-doc (README.txt):
  #   the about picture tells the grown-up the read-me is in the program's folder.
  # appstreamcli (validate --no-net --pedantic) and desktop-file-validate
  # find nothing else; kept on purpose (tests/linux/deb_test.py):
  # - cid-contains-uppercase-letter: the id is also the menu entry's file name,
  #   which desktops already remember.
  # - desktop-file-validate's hint on several main categories: a game for
  #   children belongs under Game and under Education.
  # The metadata carries no screenshot and no web address: the project has no
  # web home of its own yet.
endif()
include(CPack)
