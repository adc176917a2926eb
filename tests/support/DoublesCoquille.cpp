/*
 * Replaces the shell services with doubles that record what is asked of them, from construction to
 * destruction of DoublesCoquille, with animations cut to zero meanwhile.
 */
#include "support/DoublesCoquille.h"

#include "ui/Fenetres.h"

#include <QFile>

namespace quelvane::test {

bool DoubleCorbeille::supprimer(QWidget* proprietaire, const QString& chemin) {
  chemins << chemin;
  proprietaires << proprietaire;
  // With `reponse` false the file stays, as after a refused deletion; the request is recorded
  // either way.
  if (reponse) QFile::remove(chemin);
  return reponse;
}

std::optional<QString> DoubleProgrammes::valeurRegistre(const QString& cle, const QString& valeur) {
  const QString nom = cle + u'|' + valeur;
  // Recorded before the lookup, so reads of missing values are listed too.
  lectures << nom;
  const auto it = registre.constFind(nom);
  if (it == registre.cend()) return std::nullopt;
  return *it;
}

// The duration is saved here, before the body sets it to zero, so the destructor can restore it.
DoublesCoquille::DoublesCoquille() : dureeAnimation_(ui::Animation::duree()) {
  ui::ServiceClic::installer(&clic);
  ui::ServiceCopie::installer(&copie);
  ui::ServiceCorbeille::installer(&corbeille);
  ui::ServiceBureau::installer(&bureau);
  ui::ServiceProgrammes::installer(&programmes);
  ui::Animation::fixerDuree(std::chrono::milliseconds(0));
}

DoublesCoquille::~DoublesCoquille() {
  ui::ServiceClic::installer(nullptr);
  ui::ServiceCopie::installer(nullptr);
  ui::ServiceCorbeille::installer(nullptr);
  ui::ServiceBureau::installer(nullptr);
  ui::ServiceProgrammes::installer(nullptr);
  ui::Animation::fixerDuree(dureeAnimation_);
}

}  // namespace quelvane::test
