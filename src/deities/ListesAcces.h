#pragma once

#include "deities/FicheAcces.h"
#include "ui/Ecran.h"

#include <optional>

namespace quelvane::ui {
class ListeChoix;
}
class QTreeWidget;
class QTreeWidgetItem;

namespace quelvane::data {
class Base;
}

namespace quelvane::deities {

// Ce que les deux listes d'accès font de même, selon leur genre : la liste des noms (`ListView1`) et
// sa touche Suppr, le nom choisi ou le refus qui le demande, la création et la suppression d'une fiche.
class ListeAcces : public ui::Ecran {
  Q_OBJECT

 protected:
  ListeAcces(ui::NomEcran nom, const QString& titre, GenreAcces genre);
  ~ListeAcces() override;

  bool eventFilter(QObject* objet, QEvent* evenement) override;

  // La liste des noms, faite par l'écran : le clic sonne, le double clic et Suppr agissent.
  void suivreNoms(QTreeWidget* noms);
  // Le premier nom est choisi d'office, comme dans les navigateurs.
  void remplirNoms(const QStringList& noms);
  // Le nom choisi ; sans choix, le refus qui le demande, et nul.
  QTreeWidgetItem* nomChoisi(bool pourSupprimer);
  FicheAcces* fiche() const;
  void nouveau(const QString& divinite);
  void supprimer();

  virtual void visualiser() = 0;
  virtual std::optional<qint64> trouver(data::Base& base, const QString& nom) const = 0;
  virtual bool supprimerLigne(data::Base& base, qint64 ligne) const = 0;
  virtual void apresSuppression() {}

  QTreeWidget* noms_ = nullptr;

 private:
  GenreAcces genre_;
};

// La liste des prêtres spécialistes par divinité (`PSpécialListe`) : on choisit une divinité, on voit
// ses spécialistes, on en crée, en consulte ou en supprime un dans `PSpécialVisual`. La liste des
// spécialistes n'est relue qu'au prochain choix d'une divinité.
class PSpecialListe : public ListeAcces {
  Q_OBJECT

 public:
  PSpecialListe();

  const QString& diviniteChoisie() const { return diviniteChargee_; }

 protected:
  bool chargement() override;

 private:
  void choisirDivinite(const QString& divinite);
  void visualiser() override;
  std::optional<qint64> trouver(data::Base& base, const QString& nom) const override;
  bool supprimerLigne(data::Base& base, qint64 ligne) const override;

  ui::ListeChoix* divinites_ = nullptr;  // LPant
  QString diviniteChargee_;
};

// La liste des autres lanceurs de sorts cléricaux (`LanceurListe`) : tous les lanceurs, relus chaque
// fois que la liste se montre et après chaque suppression ; création, consultation et suppression
// dans `LanceurVisual`.
class LanceurListe : public ListeAcces {
  Q_OBJECT

 public:
  LanceurListe();

 protected:
  void ouverture() override;

 private:
  void remplir();
  void visualiser() override;
  std::optional<qint64> trouver(data::Base& base, const QString& nom) const override;
  bool supprimerLigne(data::Base& base, qint64 ligne) const override;
  void apresSuppression() override { remplir(); }
};

}  // namespace quelvane::deities
