#pragma once

#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace quelvane::ui {

// ─── Les boîtes de texte communes ────────────────────────────────────────────────────────────────
// Une boîte dont le texte dépasse ce qu'elle montre porte le texte entier dans sa bulle d'aide
// (toolTip() le rend tel quel ; la bulle montrée revient à la ligne et n'interprète aucune balise).
// La bulle suit le texte, la taille, la police et le style de la boîte ; un texte qui tient rend
// sa bulle d'origine. Toute boîte d'une ligne ou de plusieurs lignes peut la suivre.
void suivreDebordement(QLineEdit* boite);
void suivreDebordement(QPlainTextEdit* boite);
// Toutes les boîtes de texte sous ce widget, celles d'aujourd'hui (les suivantes : l'appeler de nouveau).
void suivreDebordements(QWidget* racine);

// Une boîte qui ne montre que le début d'un texte stocké, trop long pour elle : sa bulle porte le
// texte entier tant que l'utilisateur n'y a pas touché. Un texte vide l'oublie. À appeler après
// avoir écrit le début dans la boîte.
void fixerTexteEntier(QWidget* boite, const QString& texte);

// Vrai si le texte de la boîte dépasse la place qu'elle lui donne.
bool texteDeborde(const QLineEdit* boite);
bool texteDeborde(const QPlainTextEdit* boite);

}  // namespace quelvane::ui
