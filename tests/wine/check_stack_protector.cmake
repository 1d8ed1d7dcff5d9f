# Fails when the library was built without the stack protector: its functions with buffers on
# the stack call the guard's failure routine, which is linked in only when they do.
execute_process(COMMAND ${OBJDUMP} -t ${DLL} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${DLL}")
endif()
if(NOT symbols MATCHES "___stack_chk_fail")
  message(FATAL_ERROR "${DLL} has no stack protector: build it with -fstack-protector-strong")
endif()
