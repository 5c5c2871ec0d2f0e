# Runs `tarvo --headless --script SCRIPT` in a fresh data folder and checks its exit code and what it printed.
# -D TARVO=... SCRIPT=... DATA=... EXIT=<code> [MATCH=<regex of the output>] [PICTURE=<file the script saves>]
#    [SCENE=<sandbox scene to play over instead of the game>]
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
if(PICTURE)
  file(REMOVE ${PICTURE})
endif()
set(scene_args)
if(SCENE)
  set(scene_args --scene ${SCENE})
endif()
execute_process(COMMAND ${TARVO} --headless --width 1920 --height 1080 --data-dir ${DATA} ${scene_args} --script ${SCRIPT}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL EXIT)
  message(FATAL_ERROR "exit code ${code}, expected ${EXIT}\n${out}${err}")
endif()
if(MATCH AND NOT "${out}${err}" MATCHES "${MATCH}")
  message(FATAL_ERROR "the output does not match '${MATCH}':\n${out}${err}")
endif()
if(PICTURE AND NOT EXISTS ${PICTURE})
  message(FATAL_ERROR "the script saved no ${PICTURE}")
endif()
