# The Windows program file's resources: icon group, manifest and version
# block, from src/platform/resources_win32.rc.in. Does nothing elsewhere.
if(NOT WIN32)
  return()
endif()
enable_language(RC)

# bb_ico_words(<ico> <image words var> <group entry var>): the first image of
# an ICO file as 16-bit RC data words, and its icon-group directory entry.
function(bb_ico_words ico image_var entry_var)
  file(READ "${ico}" hex HEX)
  string(SUBSTRING "${hex}" 8 4 count)
  if(NOT count STREQUAL "0100")
    message(FATAL_ERROR "${ico}: expected one image")
  endif()
  # Directory entry: width, height, colours, reserved, planes, bits (as words),
  # then the image's size and offset (as longs).
  string(SUBSTRING "${hex}" 12 16 head)
  string(REGEX REPLACE "(..)(..)" "0x\\2\\1, " head "${head}")
  string(SUBSTRING "${hex}" 28 8 size)
  string(REGEX REPLACE "(..)(..)(..)(..)" "0x\\4\\3\\2\\1" size "${size}")
  string(SUBSTRING "${hex}" 36 8 offset)
  string(REGEX REPLACE "(..)(..)(..)(..)" "0x\\4\\3\\2\\1" offset "${offset}")
  math(EXPR start "${offset} * 2")
  string(SUBSTRING "${hex}" ${start} -1 image)
  string(LENGTH "${image}" digits)
  math(EXPR odd "${digits} % 4")
  if(odd)
    message(FATAL_ERROR "${ico}: the image's size is not a whole number of words")
  endif()
  string(REGEX REPLACE "(..)(..)" "0x\\2\\1," words "${image}")
  string(REGEX REPLACE "((0x....,)(0x....,)(0x....,)(0x....,)(0x....,)(0x....,)(0x....,)(0x....,))" "  \\1\n" words "${words}")
  string(REGEX REPLACE ",\n?$" "" words "${words}")
  set(entry "${head}${size}L,")
  set(${image_var} "${words}" PARENT_SCOPE)
  set(${entry_var} "  ${entry} 30001" PARENT_SCOPE)
endfunction()

bb_ico_words("${CMAKE_SOURCE_DIR}/assets/icon/bimbleboo.ico" BB_ICON_IMAGE_WORDS BB_ICON_GROUP_ENTRY)

# "4.00.0005": the minor number in two digits, the revision in four.
string(LENGTH "${PROJECT_VERSION_MINOR}" len)
math(EXPR pad "2 - ${len}")
string(REPEAT "0" ${pad} minor_pad)
string(LENGTH "${PROJECT_VERSION_TWEAK}" len)
math(EXPR pad "4 - ${len}")
string(REPEAT "0" ${pad} tweak_pad)
set(BB_VERSION_TEXT "${PROJECT_VERSION_MAJOR}.${minor_pad}${PROJECT_VERSION_MINOR}.${tweak_pad}${PROJECT_VERSION_TWEAK}")

set(BB_MANIFEST "${CMAKE_BINARY_DIR}/generated/bimbleboo.manifest")
configure_file("${CMAKE_SOURCE_DIR}/src/platform/bimbleboo.manifest.in" "${BB_MANIFEST}" @ONLY)
configure_file("${CMAKE_SOURCE_DIR}/src/platform/resources_win32.rc.in"
  "${CMAKE_BINARY_DIR}/generated/resources_win32.rc" @ONLY)
target_sources(bimbleboo PRIVATE "${CMAKE_BINARY_DIR}/generated/resources_win32.rc")
set_source_files_properties("${CMAKE_BINARY_DIR}/generated/resources_win32.rc" PROPERTIES
  OBJECT_DEPENDS "${CMAKE_SOURCE_DIR}/assets/icon/bimbleboo.ico;${BB_MANIFEST}")
