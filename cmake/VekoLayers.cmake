# The library folders, lowest layer first. A folder's code includes and links
# only folders listed before it (checked by cmake/CheckLayers.cmake); the top
# CMakeLists and tests/CMakeLists walk this list.
set(VEKO_LAYERS
  platform
  core
  resources
  sqlite
  archive
  model
  barcode
  formula
  data
  widgets
  runtime
  designer
  projects
  network
  documents
  app
)
