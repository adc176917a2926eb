#pragma once

#include <QString>

class QPrintPreviewDialog;
class QPrinter;

namespace quelvane::ui {

// La barre de l'aperçu avant impression : « Imprimer… » et « Enregistrer en PDF… » en tête, puis les
// pages, le zoom et « Fermer », en mots français et sans flèche de débordement sur un écran de
// 800 x 600 ; l'aperçu est mis à la taille de l'écran, décorations ôtées. `nom` : le nom du PDF proposé.
void preparerApercu(QPrintPreviewDialog& dialogue, QPrinter& imprimante, const QString& nom);

}  // namespace quelvane::ui
