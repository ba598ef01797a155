# The scene data (town, stops, levels, vehicles) is JSON.
find_package(nlohmann_json CONFIG REQUIRED)
target_link_libraries(${target} PUBLIC nlohmann_json::nlohmann_json)
