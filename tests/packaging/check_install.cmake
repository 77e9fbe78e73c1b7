# Installs the build into a scratch prefix and checks that every file a desktop needs is
# there, and nothing from the tests or tools.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(id org.velandoria.typingtutor.offline)
set(expected
  bin/velandoria
  share/applications/${id}.desktop
  share/metainfo/${id}.metainfo.xml
  share/man/man1/velandoria.1.gz
  share/doc/velandoria-typing-tutor/copyright
  share/doc/velandoria-typing-tutor/changelog.Debian.gz
  share/doc/velandoria-typing-tutor/THIRD-PARTY
  share/lintian/overrides/velandoria-typing-tutor)
foreach(size 48 64 128 256 512)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${id}.png)
endforeach()

file(GLOB_RECURSE installed RELATIVE ${PREFIX} ${PREFIX}/*)
list(SORT installed)
list(SORT expected)
if(NOT installed STREQUAL expected)
  string(REPLACE ";" "\n  " installed_lines "${installed}")
  string(REPLACE ";" "\n  " expected_lines "${expected}")
  message(FATAL_ERROR "installed:\n  ${installed_lines}\nexpected:\n  ${expected_lines}")
endif()
foreach(notices THIRD-PARTY copyright)
  file(READ ${PREFIX}/share/doc/velandoria-typing-tutor/${notices} text)
  foreach(licence "SIL OPEN FONT LICENSE Version 1.1" "Redistribution and use in source and binary forms")
    string(FIND "${text}" "${licence}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${notices} lacks the text \"${licence}\"")
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE ${PREFIX})
