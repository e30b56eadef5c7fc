# The built game itself is started by these tests.
add_dependencies(${target} zapnik)
target_compile_definitions(${target} PRIVATE
  ZT_GAME_PATH="$<TARGET_FILE:zapnik>"
  ZT_INSTALLED_RESOURCES="${ZT_INSTALLED_RESOURCES}")
