/*
 * Turns database errors into messages and decides whether the program goes on. garder runs an
 * action: a locked base or a refused text only gives a message, while other database errors go
 * through echecEnregistrement and echecFatal to finProgramme. That call raises finEnCours, which
 * silences further fatal announcements until oublierFin lowers it. direRefus serves callers that
 * report a refusal themselves and keep their form open.
 */
#include "ui/Echec.h"

#include "data/Base.h"
#include "ui/Etat.h"
#include "ui/Services.h"
#include "ui/Textes.h"

#include <QDir>

namespace quelvane::ui {

namespace {
bool finEnCours = false;
}

// Advice for the kinds of error the user can act on. Empty for the others, and callers then show
// the engine's text without extra blank lines.
QString conseilErreur(int codeMoteur, const QString& chemin) {
  const QString fichier = chemin.isEmpty() ? QStringLiteral("Le fichier de données")
                                           : QStringLiteral("Le fichier ") + QDir::toNativeSeparators(chemin);
  switch (data::genreErreur(codeMoteur, chemin)) {
    case data::GenreErreur::FichierAbsent:
      // The low byte of an extended SQLite code is its primary code: 1032, read-only because the
      // file was moved, gives 1032 & 0xff = 8. The file vanished while in use, so the advice is to
      // put it back rather than reinstall it.
      if ((codeMoteur & 0xff) == 8 /* SQLITE_READONLY */)
        return fichier + QStringLiteral(" a été déplacé ou supprimé pendant que Quelvane s'en servait. "
                                        "Remettez-le à sa place, puis relancez Quelvane.");
      return fichier + QStringLiteral(" est introuvable. Réinstallez-le ou reprenez-le d'une sauvegarde.");
    case data::GenreErreur::PasUneBase:
      return fichier + QStringLiteral(" n'est pas une base de données ou il est abîmé. "
                                      "Reprenez-le d'une sauvegarde ou réinstallez-le.");
    case data::GenreErreur::LectureSeule:
      return fichier + QStringLiteral(" ne peut pas être modifié : lui ou son dossier est en lecture seule, "
                                      "ou vos droits ne suffisent pas. Rendez-les modifiables, puis recommencez.");
    case data::GenreErreur::Verrouillee:
      return fichier + QStringLiteral(" est verrouillé par un autre programme. "
                                      "Fermez ce programme, puis recommencez.");
    case data::GenreErreur::DisquePlein:
      // The file now follows a colon, so « Le fichier » becomes « le fichier ». The text is never
      // empty here, which at(0) requires.
      return QStringLiteral("Le disque est plein : ") + fichier.at(0).toLower() + fichier.mid(1) +
             QStringLiteral(" ne peut plus grandir. Libérez de la place sur le disque, puis recommencez.");
    case data::GenreErreur::TexteInvalide:
    case data::GenreErreur::Autre:
      break;
  }
  return {};
}

QString messageEchec(const QString& prefixe, const QString& texteMoteur, int codeMoteur, const QString& chemin) {
  const QString conseil = conseilErreur(codeMoteur, chemin);
  return prefixe + texteMoteur + (conseil.isEmpty() ? QString() : QStringLiteral("\n\n") + conseil);
}

void echecFatal(QWidget* parent, const QString& texte) {
  if (finEnCours) return;  // le programme se termine déjà : une seule annonce
  Services::sons().bip();
  afficherMessage(parent, Icone::Erreur, texte);
  finProgramme(1);
}

void echecEnregistrement(QWidget* parent, const QString& texteMoteur) {
  echecFatal(parent, kPrefixeErreurEnregistrement + texteMoteur);
}

void echecEnregistrement(QWidget* parent, const data::ErreurBase& erreur) {
  echecFatal(parent, messageEchec(kPrefixeErreurEnregistrement, erreur.texte(), erreur.code(), erreur.chemin()));
}

// The two kinds after which the program can continue. Adding one here makes garder stop treating
// it as fatal, and direPassager would then need wording for it, as it describes everything but a
// refused text as a locked base.
bool passager(const data::ErreurBase& erreur) {
  const data::GenreErreur genre = erreur.genre();
  return genre == data::GenreErreur::Verrouillee || genre == data::GenreErreur::TexteInvalide;
}

void direPassager(QWidget* parent, const data::ErreurBase& erreur) {
  // The error's own text is enough here: advice about closing another program would mislead.
  if (erreur.genre() == data::GenreErreur::TexteInvalide) {
    afficherMessage(parent, Icone::Erreur, erreur.texte(), Boutons::Ok, kTitreErreur);
    return;
  }
  const QString fichier = erreur.chemin().isEmpty() ? QStringLiteral("Une base de données")
                                                    : QStringLiteral("Le fichier ") + QDir::toNativeSeparators(erreur.chemin());
  afficherMessage(parent, Icone::Avertissement,
                  fichier + QStringLiteral(" est occupé ou verrouillé par un autre programme, et l'est resté malgré "
                                           "plusieurs essais.\nL'opération n'a pas été faite ; l'écran garde ce que "
                                           "vous avez tapé. Fermez l'autre programme, puis recommencez.\n\n"
                                           "Réponse de la base : ") +
                      erreur.texte(),
                  Boutons::Ok, QStringLiteral("Base occupée"));
}

// True only if the action ran to its end; false once an error has been reported, so the caller
// must not announce success. Only data::ErreurBase is caught, and any other exception passes
// through.
bool garder(QWidget* parent, const std::function<void()>& action) {
  try {
    action();
    return true;
  } catch (const data::ErreurBase& e) {
    // Une base occupée ou un texte refusé passent : rien n'est perdu, l'écran reste.
    if (passager(e))
      direPassager(parent, e);
    else
      echecEnregistrement(parent, e);
  }
  return false;
}

void finProgramme(int code) {
  // Raised first, so that a failure reported through echecFatal during the shutdown shows no
  // second box. The bases are closed before the service is asked to end the program.
  finEnCours = true;
  etat().donnees.fermer();
  Services::fin().terminer(code);
}

bool finDemandee() { return finEnCours; }
// Lowers the flag so that fatal failures are announced again if the process carries on after
// finProgramme.
void oublierFin() { finEnCours = false; }

void direRefus(QWidget* parent, const QString& quoi, const data::ErreurBase& erreur) {
  // A refused text gets its own message, without the advice or the « Réponse de la base » part
  // that the other overload adds.
  if (erreur.genre() == data::GenreErreur::TexteInvalide) {
    afficherMessage(parent, Icone::Erreur,
                    quoi + QStringLiteral(" : ") + erreur.texte() + QStringLiteral("\nLa fiche garde ce que vous avez tapé."),
                    Boutons::Ok, kTitreErreur);
    return;
  }
  const QString conseil = conseilErreur(erreur.code(), erreur.chemin());
  // Joins the advice to the engine's text and hands both to the text overload, which holds the
  // common wording.
  direRefus(parent, quoi, conseil.isEmpty() ? erreur.texte() : erreur.texte() + QStringLiteral("\n\n") + conseil);
}

void direRefus(QWidget* parent, const QString& quoi, const QString& texteMoteur) {
  afficherMessage(parent, Icone::Erreur,
                  quoi + QStringLiteral(" : la base de données a refusé l'opération.\n"
                                        "La fiche garde ce que vous avez tapé.\n\nRéponse de la base : ") +
                      texteMoteur,
                  Boutons::Ok, kTitreErreur);
}

}  // namespace quelvane::ui
