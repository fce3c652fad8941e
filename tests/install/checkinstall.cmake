# Installs the build into a staging folder and checks what a desktop needs:
# the launcher the menu entry starts, the program folder it points into,
# the icon in every size, the file type of widgets, the AppStream
# description and the manual pages; and that the installed programs run
# from there, telling the release's version.
# Run as: cmake -DBUILD=<build folder> -DSTAGE=<empty folder> -DVERSION=<x.y.z> -P checkinstall.cmake
file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGE}
                        ${CMAKE_COMMAND} --install ${BUILD} --prefix /opt/glintra-check
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "install failed")
endif()
set(root ${STAGE}/opt/glintra-check)

function(expect_file path)
  if(NOT EXISTS ${root}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endfunction()

foreach(path bin/pallima-glintra lib/pallima-glintra/PallimaGlintra lib/pallima-glintra/glintra
             lib/pallima-glintra/libPageletGlintra.so lib/pallima-glintra/help/help.idx
             lib/pallima-glintra/help/index.html lib/pallima-glintra/Sample/sample.htm
             lib/pallima-glintra/Normal_PageletServer.Glintra.pgt lib/pallima-glintra/installed-program-folder
             share/applications/org.pallimaglintra.PallimaGlintra.desktop share/mime/packages/pallima-glintra.xml
             share/metainfo/org.pallimaglintra.PallimaGlintra.metainfo.xml
             share/man/man1/pallima-glintra.1.gz share/man/man1/glintra.1.gz
             share/doc/pallima-glintra/copyright)
  expect_file(${path})
endforeach()
foreach(size 16 32 48 128 256)
  expect_file(share/icons/hicolor/${size}x${size}/apps/pallima-glintra.png)
endforeach()

file(READ ${root}/share/applications/org.pallimaglintra.PallimaGlintra.desktop entry)
foreach(line "[Desktop Entry]" "Type=Application" "Name=Pallima Glintra"
             "Exec=/opt/glintra-check/bin/pallima-glintra %f" "Icon=pallima-glintra"
             "MimeType=application/x-pallima-glintra-widget;")
  string(FIND "${entry}" "${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the menu entry lacks the line: ${line}")
  endif()
endforeach()
# The launcher finds the program folder from where it lies.
execute_process(COMMAND sh -n ${root}/bin/pallima-glintra RESULT_VARIABLE syntax)
if(NOT syntax EQUAL 0)
  message(FATAL_ERROR "the launcher is no valid shell script")
endif()
file(READ ${root}/bin/pallima-glintra launcher)
string(FIND "${launcher}" "folder=\"$here/../lib/pallima-glintra\"" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the launcher does not point into the program folder")
endif()
file(READ ${root}/share/mime/packages/pallima-glintra.xml mime)
string(FIND "${mime}" "<glob pattern=\"*.pgt\"/>" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the file type does not claim *.pgt")
endif()

# The desktop's own tool reads the file type, where it is installed.
find_program(UPDATE_MIME update-mime-database)
if(UPDATE_MIME)
  execute_process(COMMAND ${UPDATE_MIME} ${root}/share/mime RESULT_VARIABLE mimeResult
                  ERROR_VARIABLE mimeError OUTPUT_QUIET)
  if(NOT mimeResult EQUAL 0 OR NOT EXISTS ${root}/share/mime/application/x-pallima-glintra-widget.xml)
    message(FATAL_ERROR "update-mime-database rejected the file type: ${mimeError}")
  endif()
endif()
# The metainfo and the menu entry pass their validators (the tools: see
# scripts/deps.sh test).
foreach(tool appstreamcli desktop-file-validate readelf man)
  string(MAKE_C_IDENTIFIER ${tool} var)
  find_program(${var} ${tool})
  if(NOT ${var})
    message(FATAL_ERROR "${tool} is not installed: scripts/deps.sh test installs it")
  endif()
endforeach()
execute_process(COMMAND ${appstreamcli} validate --no-net ${root}/share/metainfo/org.pallimaglintra.PallimaGlintra.metainfo.xml
                RESULT_VARIABLE valid OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT valid EQUAL 0)
  message(FATAL_ERROR "appstreamcli rejects the metainfo:\n${said}")
endif()
file(READ ${root}/share/metainfo/org.pallimaglintra.PallimaGlintra.metainfo.xml metainfo)
foreach(part "<release version=\"${VERSION}\"" "<launchable type=\"desktop-id\">org.pallimaglintra.PallimaGlintra.desktop</launchable>"
             "<binary>glintra</binary>" "<mediatype>application/x-pallima-glintra-widget</mediatype>")
  string(FIND "${metainfo}" "${part}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the metainfo lacks ${part}")
  endif()
endforeach()
execute_process(COMMAND ${desktop_file_validate} ${root}/share/applications/org.pallimaglintra.PallimaGlintra.desktop
                RESULT_VARIABLE valid OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT valid EQUAL 0)
  message(FATAL_ERROR "desktop-file-validate rejects the menu entry:\n${said}")
endif()

# The programs as installed find their libraries beside them by $ORIGIN
# alone, never by the build folder; the libraries are not executable.
foreach(file PallimaGlintra glintra libPageletGlintra.so libGlintraPlatform.so libGlintraPlatformUi.so)
  execute_process(COMMAND ${readelf} -d ${root}/lib/pallima-glintra/${file} OUTPUT_VARIABLE dynamic)
  string(REGEX MATCHALL "Library (rpath|runpath): [^\n]*" paths "${dynamic}")
  if(NOT paths STREQUAL "Library runpath: [$ORIGIN]")
    message(FATAL_ERROR "${file} searches its libraries in: ${paths}")
  endif()
endforeach()
foreach(file libPageletGlintra.so libGlintraPlatform.so libGlintraPlatformUi.so)
  execute_process(COMMAND test -x ${root}/lib/pallima-glintra/${file} RESULT_VARIABLE notExecutable)
  if(notExecutable EQUAL 0)
    message(FATAL_ERROR "${file} is installed executable")
  endif()
endforeach()

# Both commands, started as a user starts them: glintra through its link in
# bin, the program through the launcher; without any display.
file(READ_SYMLINK ${root}/bin/glintra link)
if(NOT link STREQUAL "../lib/pallima-glintra/glintra")
  message(FATAL_ERROR "bin/glintra is no relative link to the program folder: ${link}")
endif()
foreach(case "bin/glintra|glintra (Pallima Glintra) ${VERSION}" "bin/pallima-glintra|Pallima Glintra ${VERSION}")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 command)
  list(GET case 1 expected)
  execute_process(COMMAND env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 ${root}/${command} --version
                  RESULT_VARIABLE ran OUTPUT_VARIABLE said ERROR_VARIABLE complained OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT ran EQUAL 0 OR NOT said STREQUAL expected)
    message(FATAL_ERROR "${command} --version: exit ${ran}, said '${said}' ${complained}; expected '${expected}'")
  endif()
endforeach()

# The manual pages are gzip files man reads without complaint.
foreach(page pallima-glintra glintra)
  set(file ${root}/share/man/man1/${page}.1.gz)
  execute_process(COMMAND gzip -t ${file} RESULT_VARIABLE unpacked)
  if(NOT unpacked EQUAL 0)
    message(FATAL_ERROR "${page}.1.gz is no gzip file")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANWIDTH=80
                          ${man} --warnings -E UTF-8 -l -Tutf8 -Z ${file}
                  OUTPUT_QUIET ERROR_VARIABLE warnings RESULT_VARIABLE formatted)
  if(NOT formatted EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "man warns about ${page}.1: ${warnings}")
  endif()
endforeach()
file(REMOVE_RECURSE ${STAGE})
