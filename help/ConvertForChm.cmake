# Writes the help sources into OUTPUT_DIR in the code page that the help
# project declares (Language=0x411: Japanese, code page 932), as the
# compiled help's viewers read the contents, the index and the pages by it.
# Usage: cmake -DSOURCE_DIR=help -DOUTPUT_DIR=dir -DNAMES=a.html,b.hhc -P ConvertForChm.cmake
find_program(ICONV iconv REQUIRED)
string(REPLACE "," ";" names "${NAMES}")
foreach(name IN LISTS names)
  set(source "${SOURCE_DIR}/${name}")
  set(target "${OUTPUT_DIR}/${name}")
  if(name MATCHES "\\.(html|hhc|hhk|hhp)$")
    file(READ "${source}" text)
    # The pages say which code page they are in.
    string(REGEX REPLACE "charset=(\"?)[Uu][Tt][Ff]-8" "charset=\\1shift_jis" text "${text}")
    file(WRITE "${target}.utf8" "${text}")
    execute_process(COMMAND "${ICONV}" -f UTF-8 -t CP932 -o "${target}" "${target}.utf8"
                    RESULT_VARIABLE failed ERROR_VARIABLE why)
    file(REMOVE "${target}.utf8")
    if(failed)
      message(FATAL_ERROR "${name} cannot be written in code page 932: ${why}")
    endif()
  else()
    configure_file("${source}" "${target}" COPYONLY)
  endif()
endforeach()
