# Écrit `sortie`, un fichier source qui rend le texte de assets/echange.schema.json ; la configuration
# se refait quand le schéma change.
set(QUELVANE_SCHEMA_ECHANGE_SOURCE ${CMAKE_CURRENT_LIST_DIR}/../../assets/echange.schema.json)
function(quelvane_schema_embarque sortie)
  file(READ ${QUELVANE_SCHEMA_ECHANGE_SOURCE} QUELVANE_SCHEMA_ECHANGE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QUELVANE_SCHEMA_ECHANGE_SOURCE})
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/SchemaEchange.cpp.in ${sortie} @ONLY)
endfunction()
