# The tween layer takes its easing curves from Tweeny (header only).
find_path(TWEENY_INCLUDE_DIR tweeny/tweeny.h REQUIRED)
target_include_directories(${target} SYSTEM PRIVATE ${TWEENY_INCLUDE_DIR})
