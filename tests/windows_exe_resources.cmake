# Reads the resources of the players' quelmoth.exe back with icoutils'
# wrestool and icotool, and fails unless it has the game's icon (its
# large images the very PNGs of packaging/icons, its small ones there in
# every size), a version resource naming the project's version (in its
# strings and its numbers, as Explorer's Properties show them) and the
# manifest (long paths, no elevation, the supported versions).
#   cmake -DEXE=<quelmoth.exe> -DVERSION=<the project's version> -DSOURCE=<the tree>
#         -DWORK=<a scratch folder> -P windows_exe_resources.cmake
set(problems "")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# The resources of a type as they are stored, or with `AS_FILES` as files
# of their own (a group icon as an .ico file).
function(resource type out)
  set(raw --raw)
  if(ARGN STREQUAL AS_FILES)
    set(raw "")
  endif()
  execute_process(COMMAND wrestool --extract ${raw} --type=${type} --output=${out} ${EXE} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "wrestool could not extract the resources of type ${type} from ${EXE}")
  endif()
endfunction()

# The manifest has to be resource 1 for Windows to read it at start.
execute_process(COMMAND wrestool --list ${EXE} OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "wrestool could not read ${EXE}")
endif()
foreach(kind "3 |icon" "14 --name=1 |group icon" "16 --name=1 |version" "24 --name=1 |manifest")
  string(REGEX MATCH "^[^|]*" wanted "${kind}")
  string(REGEX REPLACE "^[^|]*[|]" "" what "${kind}")
  if(NOT listing MATCHES "--type=${wanted}")
    string(APPEND problems "no ${what} resource (--type=${wanted})\n")
  endif()
endforeach()

# The icon: every size of packaging/icons that the program takes, and the
# PNG-compressed images byte for byte the tree's own.
file(MAKE_DIRECTORY "${WORK}/icon" "${WORK}/images")
resource(14 "${WORK}/icon" AS_FILES)
resource(3 "${WORK}/images")
file(GLOB group "${WORK}/icon/*")
set(sizes "")
set(failed 1)
if(group)
  execute_process(COMMAND icotool --list ${group} OUTPUT_VARIABLE sizes RESULT_VARIABLE failed)
endif()
foreach(size 16 24 32 48 64 128 256)
  if(failed OR NOT sizes MATCHES "--width=${size} --height=${size} ")
    string(APPEND problems "the icon has no ${size}x${size} image: ${sizes}\n")
  endif()
endforeach()
file(GLOB images "${WORK}/images/*")
foreach(size 128 256)
  set(png "${SOURCE}/packaging/icons/${size}x${size}/apps/org.quelmoth.quelmoth.png")
  set(found FALSE)
  foreach(image ${images})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${png} ${image} RESULT_VARIABLE differs)
    if(NOT differs)
      set(found TRUE)
    endif()
  endforeach()
  if(NOT found)
    string(APPEND problems "no image of the icon is ${png}\n")
  endif()
endforeach()

# The version: its strings in UTF-16, the key, its padding to 32 bits and
# the value; its numbers in VS_FIXEDFILEINFO after the signature FEEF04BD,
# little-endian, 1.01 as 1.1.0.0.
function(utf16_hex text out)
  file(WRITE "${WORK}/ascii" "${text}")
  file(READ "${WORK}/ascii" hex HEX)
  string(REGEX REPLACE "(..)" "\\100" hex "${hex}")
  set(${out} "${hex}" PARENT_SCOPE)
endfunction()
function(le16_hex number out)
  math(EXPR low "${number} % 256" OUTPUT_FORMAT HEXADECIMAL)
  math(EXPR high "${number} / 256" OUTPUT_FORMAT HEXADECIMAL)
  set(hex "")
  foreach(byte ${low} ${high})
    string(REGEX REPLACE "^0x" "" byte "${byte}")
    string(LENGTH "${byte}" length)
    if(length EQUAL 1)
      set(byte "0${byte}")
    endif()
    string(APPEND hex "${byte}")
  endforeach()
  set(${out} "${hex}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY "${WORK}/version")
resource(16 "${WORK}/version")
file(GLOB version_files "${WORK}/version/*")
set(version_hex "")
if(version_files)
  file(READ ${version_files} version_hex HEX)
endif()
utf16_hex("${VERSION}" version_utf16)
foreach(key FileVersion ProductVersion)
  utf16_hex("${key}" key_utf16)
  if(NOT version_hex MATCHES "${key_utf16}0000(0000)?${version_utf16}0000")
    string(APPEND problems "the version resource's ${key} is not ${VERSION}\n")
  endif()
endforeach()
string(REPLACE "." ";" parts "${VERSION}")
list(APPEND parts 0 0 0)
list(SUBLIST parts 0 4 parts)
set(numbers "")
foreach(pair "1;0" "3;2")
  foreach(index ${pair})
    list(GET parts ${index} part)
    math(EXPR part "${part}")
    le16_hex(${part} hex)
    string(APPEND numbers "${hex}")
  endforeach()
endforeach()
# The file's version, then the product's: the same.
if(NOT version_hex MATCHES "bd04effe00000100${numbers}${numbers}")
  string(APPEND problems "the version resource's numbers are not those of ${VERSION} (${numbers})\n")
endif()

file(MAKE_DIRECTORY "${WORK}/manifest")
resource(24 "${WORK}/manifest")
file(GLOB manifest_files "${WORK}/manifest/*")
set(manifest "")
if(manifest_files)
  file(READ ${manifest_files} manifest)
endif()
foreach(wanted
    "<longPathAware[^>]*>true</longPathAware>"
    "<requestedExecutionLevel level=\"asInvoker\""
    "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"  # Windows 10 and 11
    "<supportedOS Id=\"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}\"/>")  # Windows 7
  if(NOT manifest MATCHES "${wanted}")
    string(APPEND problems "the manifest has no ${wanted}\n")
  endif()
endforeach()

if(problems)
  message(FATAL_ERROR "${EXE}:\n${problems}")
endif()
string(REGEX MATCHALL "--width=[0-9]+" widths "${sizes}")
string(REPLACE "--width=" "" widths "${widths}")
string(REPLACE ";" ", " widths "${widths}")
message(STATUS "${EXE}: the game's icon (${widths} pixels), version ${VERSION}, the manifest")
