#include "ui/Echec.h"

#include "data/Base.h"
#include "ui/Etat.h"
#include "ui/Services.h"

namespace quelvane::ui {

namespace {
bool finEnCours = false;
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

bool garder(QWidget* parent, const std::function<void()>& action) {
  try {
    action();
    return true;
  } catch (const data::ErreurBase& e) {
    echecEnregistrement(parent, e.texte());
  }
  return false;
}

void finProgramme(int code) {
  finEnCours = true;
  etat().donnees.fermer();
  Services::fin().terminer(code);
}

bool finDemandee() { return finEnCours; }
void oublierFin() { finEnCours = false; }

void direRefus(QWidget* parent, const QString& quoi, const QString& texteMoteur) {
  afficherMessage(parent, Icone::Erreur,
                  quoi + QStringLiteral(" : la base de données a refusé l'opération.\n"
                                        "La fiche garde ce que vous avez tapé.\n\nRéponse de la base : ") +
                      texteMoteur,
                  Boutons::Ok, QStringLiteral("Erreur"));
}

}  // namespace quelvane::ui
