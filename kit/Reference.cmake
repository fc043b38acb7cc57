# The kit's API reference: Doxygen's pages made from the published headers (the list above, so
# that a header added to the kit is in its reference), their // comments read as documentation
# (doc_comments.py). Installed with the kit into share/doc/zarn/reference; the test
# kit_reference_without_warnings keeps it free of Doxygen's warnings.
if(POMERAL_TESTS OR WIN32)
  find_package(Doxygen REQUIRED)
else()
  find_package(Doxygen)
endif()
if(NOT DOXYGEN_FOUND)
  message(STATUS "No doxygen: the kit is installed without its reference (apt-get install doxygen)")
  return()
endif()

set(ZARN_REFERENCE_HEADERS)
foreach(header IN LISTS ZARN_PUBLISHED_HEADERS)
  list(APPEND ZARN_REFERENCE_HEADERS ${PROJECT_SOURCE_DIR}/${header})
endforeach()
set(DOXYGEN_PROJECT_NAME "Zarn kit")
set(DOXYGEN_PROJECT_NUMBER ${ZARN_KIT_VERSION})
set(DOXYGEN_PROJECT_BRIEF "The published headers of the simulation kit")
set(DOXYGEN_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/reference)
set(DOXYGEN_INPUT_FILTER "/usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/doc_comments.py")
set(DOXYGEN_EXTRACT_ALL YES)
set(DOXYGEN_FULL_PATH_NAMES YES)
set(DOXYGEN_STRIP_FROM_PATH ${PROJECT_SOURCE_DIR})
set(DOXYGEN_STRIP_FROM_INC_PATH ${PROJECT_SOURCE_DIR})
set(DOXYGEN_GENERATE_LATEX NO)
set(DOXYGEN_HAVE_DOT NO)
set(DOXYGEN_QUIET YES)
set(DOXYGEN_WARN_IF_UNDOCUMENTED NO)
doxygen_add_docs(zarn_reference ${ZARN_REFERENCE_HEADERS} ALL USE_STAMP_FILE
  COMMENT "Making the kit's reference")
install(DIRECTORY ${DOXYGEN_OUTPUT_DIRECTORY}/html/ DESTINATION share/doc/zarn/reference
        COMPONENT sdk EXCLUDE_FROM_ALL)
