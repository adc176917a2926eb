#pragma once

#include "ui/Impression.h"

#include <QSize>
#include <QString>
#include <QStringList>

namespace quelvane::test {

// Impression de test : chaque aperçu de rapport devient un PDF, chaque feuille envoyée à
// l'imprimante une image PNG, chaque jeu de cartes (aperçu ou imprimante) un PDF, dans le dossier donné (celui du test), numérotés dans l'ordre.
class DoubleImpression : public ui::ServiceImpression {
 public:
  explicit DoubleImpression(QString dossier);
  ~DoubleImpression() override;
  DoubleImpression(const DoubleImpression&) = delete;
  DoubleImpression& operator=(const DoubleImpression&) = delete;

  void apercu(QWidget* parent, const data::rapport::Rapport& rapport) override;
  ui::EnvoiFeuille imprimerSurImprimante(QWidget& feuille) override;
  void apercuCartes(QWidget* parent, const data::cartes::Cartes& cartes) override;
  ui::EnvoiFeuille imprimerCartesSurImprimante(const data::cartes::Cartes& cartes) override;
  // Comme un aperçu : le rapport devient le PDF suivant de `rapports`.
  ui::EnvoiFeuille imprimerRapportSurImprimante(const data::rapport::Rapport& rapport) override;

  // Ce que l'imprimante par défaut fera des prochaines feuilles.
  ui::EnvoiFeuille::Etat reponse = ui::EnvoiFeuille::Etat::Imprimee;

  QStringList rapports;  // PDF des aperçus, dans l'ordre des appels
  QStringList noms;      // le nom de document de chaque rapport
  QStringList titres;    // titre de chaque rapport
  QStringList feuilles;  // images des feuilles imprimées
  QStringList cartes;    // PDF des cartes montrées en aperçu ou imprimées, dans l'ordre
  int envois = 0;        // feuilles présentées à l'imprimante, imprimées ou non

 private:
  QString dossier_;
};

// Texte d'un PDF tel que pdftotext le lit (mise en page gardée), vide si l'outil échoue.
QString texteDuPdf(const QString& chemin);
// Texte d'un PDF dans l'ordre où il est peint (une carte après l'autre), sur une ligne, blancs
// insécables ramenés à des espaces simples ; vide si l'outil échoue.
QString texteBrutDuPdf(const QString& chemin);
// Nombre de pages selon pdfinfo ; -1 si l'outil échoue.
int pagesDuPdf(const QString& chemin);

}  // namespace quelvane::test
