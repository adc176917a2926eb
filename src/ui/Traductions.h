#pragma once

class QCoreApplication;

namespace quelvane::ui {

// Boutons et textes standards de Qt en français (« Oui », « Non »), avant la création du premier widget.
void installerFrancais(QCoreApplication& application);

}  // namespace quelvane::ui
