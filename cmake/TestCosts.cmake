# Measured seconds of the long CTest entries, each run alone on one core
# (taskset -c 0) on a machine shared with other builds, from a RelWithDebInfo
# build. A test program named here with more than RUVOV_TEST_SHARD_SECONDS
# runs as shards (cmake/TestEntries.cmake); every entry named gets its time
# as its CTest COST. `./build.sh cost` lists the last run's entry times:
# update a figure when its entry grows.
set(RUVOV_TEST_SECONDS_Game 528)
