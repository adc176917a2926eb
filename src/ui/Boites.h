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

// Écrire et lire une boîte de texte (QLineEdit, QPlainTextEdit ; un QLabel pour les feuilles) dont
// le champ tient au plus `limite` caractères. La saisie s'arrête à la limite. Un texte stocké plus long
// n'est montré que jusqu'à la limite (le mettre en page entier figerait l'écran) ; tant qu'on n'y
// touche pas, lireTexte() le rend entier, de sorte qu'un enregistrement le refuse avec son message
// au lieu de le couper en silence ; la bulle le donne entier.
void ecrireTexte(QWidget* boite, const QString& texte, int limite);
QString lireTexte(const QWidget* boite);

// Le refus d'un enregistrement qui couperait le texte d'une boîte : « Le texte de « <légende> » est trop
// long : N caractères, pour L au plus. Raccourcissez-le ; rien n'a été enregistré. » ; la boîte prend
// le focus.
void direTexteTropLong(QWidget* parent, QWidget* boite, const QString& legende, qsizetype longueur, int limite);

// Vrai si le texte de la boîte dépasse la place qu'elle lui donne.
bool texteDeborde(const QLineEdit* boite);
bool texteDeborde(const QPlainTextEdit* boite);

}  // namespace quelvane::ui
