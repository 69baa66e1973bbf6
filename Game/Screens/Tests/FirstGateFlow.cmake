# The way a fresh install goes from boot to the map past the first gate, as
# the first-gate run's log must show it.

# The room of each level, 1 to 11: the three rooms in turn.
function(first_gate_room level out_var)
  math(EXPR turn "(${level} - 1) % 3")
  set(rooms TeacherReadingClass TeacherWalkingClass Classroom3)
  list(GET rooms ${turn} room)
  set(${out_var} ${room} PARENT_SCOPE)
endfunction()

# Fails, naming what is missing or out of order, unless the log shows: the
# boot, the story and the hero choice (Duvur); levels 1 to 10 won with an A+
# in their rooms, each followed by the map; the store's upgrade bought and
# the music switched off and on again on the map; the open gate's popup
# before level 11; level 11 busted, replayed in the same room with a
# power-up picked and its effect run to its end, and won; and
# the map after it, with the open gate's popup shown once and no gate or badge
# error. A scene's load is logged twice but the map's once.
function(expect_first_gate_flow log)
  set(expected PreLoading PreLoading FirstLoadingScene FirstLoadingScene SlidesIntro SlidesIntro
               CharacterSelect CharacterSelect)
  foreach(level RANGE 1 11)
    first_gate_room(${level} room)
    list(APPEND expected ${room} ${room})
    if(level EQUAL 11)
      list(APPEND expected ${room} ${room})
    endif()
    list(APPEND expected MapScene)
  endforeach()
  string(REGEX MATCHALL "\nScene [A-Za-z0-9]+\n" lines "\n${log}")
  set(scenes)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^\nScene ([A-Za-z0-9]+)\n$" "\\1" scene "${line}")
    list(APPEND scenes ${scene})
  endforeach()
  if(NOT scenes STREQUAL expected)
    message(FATAL_ERROR "the scenes went\n  ${scenes}\nnot\n  ${expected}")
  endif()
  # The moments of the way, in order.
  set(moments "Character_Select(FirstRun,Duvur")
  foreach(level RANGE 1 10)
    list(APPEND moments "Levels_End_Status_Part_1(${level},Level_Pass_A+")
    if(level EQUAL 1)
      list(APPEND moments "UpgradeStoreController:UpgradeBought")
    elseif(level EQUAL 3 OR level EQUAL 5)
      list(APPEND moments "MuteMusicButton:OnMouseUpAsButton()")
    endif()
  endforeach()
  list(APPEND moments "Gate1OpenPopUp instantiated" "Levels_End_Status_Part_2(11,Failed_Busted"
                      " PowerUp !" "Levels_End_Status_Part_2(11,Level_Pass_A+"
                      "[Level: Index=11, Tries=3, Highscore=4, Stars=0]")
  set(from 0)
  foreach(moment IN LISTS moments)
    string(SUBSTRING "${log}" ${from} -1 rest)
    string(FIND "${rest}" "${moment}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "after what came before, the log does not hold '${moment}'")
    endif()
    math(EXPR from "${from} + ${at} + 1")
  endforeach()
  # The upgrade bought is kept: the later syncs carry it.
  string(FIND "${log}" "\"GhostUpgradeLevel\":2" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no sync carries the ghost's upgrade")
  endif()
  # The open gate's popup shows on the one visit after the gate opened.
  string(REGEX MATCHALL "Gate1OpenPopUp instantiated" shown "${log}")
  list(LENGTH shown times)
  if(NOT times EQUAL 1)
    message(FATAL_ERROR "the open gate's popup showed ${times} times")
  endif()
  foreach(fault "An exception escaped the frame" "Unreadable save file" "Assertion failed" "Gate error: "
                "exception during setting new powerup icon")
    string(FIND "${log}" "${fault}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "the log holds '${fault}'")
    endif()
  endforeach()
endfunction()
