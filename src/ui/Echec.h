#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace quelvane::data {
class ErreurBase;
}

namespace quelvane::ui {

// ─── La règle des échecs de la base, une seule pour tous les écrans ──────────────────────────────
// Fatal : une base, une table ou une requête qui ne s'ouvre pas. Bip, préfixe et texte du moteur avec
// l'icône d'erreur, puis fin du programme. Les écrans ne l'appellent pas eux-mêmes : une
// data::ErreurBase qui sort d'une action reliée par Ecran::boutonImage, relierClic, relier() ou d'un
// crochet d'écran est prise ici (et, en dernier recours, par la boucle d'événements du programme).
// Non fatal : un enregistrement que le moteur refuse ; la fiche garde ce qui a été tapé.

inline const QString kPrefixeErreurBase = QStringLiteral("Erreur dans l'ouverture de la base : ");
inline const QString kPrefixeErreurEnregistrement = QStringLiteral("Erreur dans l'ouverture de l'enregistrement : ");

// Ce qui est arrivé au fichier et ce qu'il faut faire, en une phrase, d'après le code du moteur ;
// vide quand le code n'en dit pas plus que le texte du moteur.
QString conseilErreur(int codeMoteur, const QString& chemin);
// Le message d'un échec de la base : le préfixe, le texte du moteur tel quel, puis le conseil.
QString messageEchec(const QString& prefixe, const QString& texteMoteur, int codeMoteur, const QString& chemin);

// Bippe, dit le texte avec l'icône d'erreur, termine le programme.
void echecFatal(QWidget* parent, const QString& texte);
// La règle pour une table ou une requête : le préfixe d'enregistrement, le texte du moteur, le conseil.
void echecEnregistrement(QWidget* parent, const QString& texteMoteur);
void echecEnregistrement(QWidget* parent, const data::ErreurBase& erreur);

// Une erreur après laquelle le programme continue : base occupée (après les essais de la couche des
// données) ou texte refusé. direPassager la dit, en français, l'écran gardé.
bool passager(const data::ErreurBase& erreur);
void direPassager(QWidget* parent, const data::ErreurBase& erreur);

// Exécute l'action ; une data::ErreurBase qui s'en échappe suit la règle fatale (une seule fois :
// une fois la fin demandée, les erreurs qui suivent sont tues). Rend false si elle a échoué.
bool garder(QWidget* parent, const std::function<void()>& action);

// Fin du programme : ferme les trois bases et termine aussitôt.
void finProgramme(int code = 0);
// Vrai dès que la fin a été demandée.
bool finDemandee();
// Pour les tests : oublie une fin demandée.
void oublierFin();

// Le refus non fatal d'une écriture : « <quoi> : la base de données a refusé l'opération. La fiche
// garde ce que vous avez tapé. » et la réponse du moteur (puis le conseil), icône d'erreur, titre « Erreur ».
void direRefus(QWidget* parent, const QString& quoi, const QString& texteMoteur);
void direRefus(QWidget* parent, const QString& quoi, const data::ErreurBase& erreur);

}  // namespace quelvane::ui
