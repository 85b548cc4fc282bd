# cmake -DIN=<file> -DOUT=<file.gz> -P gzip_file.cmake: compresses IN into OUT
# as Debian's policy wants documentation compressed (gzip -9n: the best
# compression, no file name and no time stamp, so the same input gives the
# same bytes). OUT is written whole or not at all.
find_program(GZIP_PROGRAM gzip REQUIRED)
execute_process(COMMAND ${GZIP_PROGRAM} -9n -c ${IN} OUTPUT_FILE ${OUT}.part RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUT}.part)
  message(FATAL_ERROR "gzip ${IN} failed: ${status}")
endif()
file(RENAME ${OUT}.part ${OUT})
