#pragma once
// Les captures d'écran : l'outil commun et les étapes de chaque partie du programme. Une étape vit
// dans son propre fichier (CapturesCatalogue.cpp…) et s'inscrit par une InscriptionCaptures ; l'outil
// les joue dans l'ordre de leur nom, puis capture tel que son menu l'ouvre tout écran inscrit
// qu'aucune étape ne déclare.
#include "ui/Ecran.h"
#include "ui/Noms.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

namespace quelvane::captures {

class Captures {
 public:
  explicit Captures(QString sortie) : sortie_(std::move(sortie)) {}
  bool ok() const { return ok_; }

  // Le cadre entier (ou une fenêtre à part), après les événements en attente.
  void ecrire(QWidget* fenetre, const QString& nom);
  // Une feuille d'impression : jamais montrée, elle est peinte comme l'imprimante la reçoit.
  void ecrireFeuille(QWidget& feuille, const QString& nom);
  void ecrireImage(const QImage& image, const QString& nom);
  // Un échec d'étape (écran absent, donnée manquante) : dit, et l'outil finira en erreur.
  void echec(const QString& texte);

 private:
  QString sortie_;
  bool ok_ = true;
};

// Une étape : ce qu'elle capture, depuis le menu principal déjà ouvert dans le cadre.
using Etape = void (*)(Captures& captures, QWidget& fond, ui::Ecran* menu);

struct InscriptionCaptures {
  // nom : l'ordre des étapes ; ecrans : ceux que l'étape capture elle-même.
  InscriptionCaptures(const char* nom, Etape etape, QList<const ui::NomEcran*> ecrans = {});
};

struct EtapeInscrite {
  QString nom;
  Etape etape;
  QList<const ui::NomEcran*> ecrans;
};
QList<EtapeInscrite>& etapesInscrites();

// Ferme un écran et laisse passer sa fermeture.
void fermerEcran(ui::Ecran* ecran);

}  // namespace quelvane::captures
