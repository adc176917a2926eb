#pragma once

#include "ui/Ecran.h"

#include <QMap>
#include <QPointer>
#include <QString>

#include <optional>

namespace quelvane::ui {

// Ce qu'ouvre une fiche : le genre d'enregistrement, le mode, la ligne, les textes à écrire dans ses
// boîtes, et la façon de revenir à l'ouvreur. La fiche le reçoit à son ouverture et le garde jusqu'à sa
// fermeture : ce qu'un autre écran ouvre entre-temps ne change ni son mode ni sa ligne.
enum class GenreFiche { Mage, Pretre, Divinite, Specialiste, Lanceur };
enum class ModeFiche { Ajout, Modif, Consultation };
// Comment la fiche s'est terminée, dit à son ouvreur : au moins un enregistrement, une suppression, rien.
enum class FinFiche { Enregistree, Supprimee, Annulee };

struct OuvertureFiche {
  OuvertureFiche() = default;
  OuvertureFiche(GenreFiche g, ModeFiche m, std::optional<qint64> l = std::nullopt, QMap<QString, QString> t = {},
                 Ouverture p = Ouverture::CacherOuvreur)
      : genre(g), mode(m), ligne(l), textes(std::move(t)), placement(p) {}

  GenreFiche genre = GenreFiche::Mage;
  ModeFiche mode = ModeFiche::Consultation;
  std::optional<qint64> ligne;    // la ligne ouverte (modification, consultation) ; aucune pour un ajout
  QMap<QString, QString> textes;  // texte de chaque boîte à remplir, par nom de boîte
  // L'ouvreur caché revient à la fermeture ; resté dessous, il se voit de nouveau sans rien faire.
  Ouverture placement = Ouverture::CacherOuvreur;

  bool actions() const { return mode != ModeFiche::Consultation; }
};

// Un écran qui montre ou modifie un enregistrement reçu par son ouverture (voir ui/Ecran.h).
class EcranFiche : public Ecran {
  Q_OBJECT

 public:
  EcranFiche(const NomEcran& nom, const QString& legende);

  // Ouvre la fiche de ce nom depuis `ouvreur`. Déjà ouverte par un autre ouvreur, elle garde ce
  // qu'elle tient : le message commun le dit et rien n'est ouvert (nullptr). Rouverte par le même
  // ouvreur, l'ouverture précédente se termine (annulée si rien n'a été écrit) et la nouvelle la remplace.
  static EcranFiche* ouvrir(const NomEcran& nom, Ecran* ouvreur, const OuvertureFiche& ouverture);
  template <class T>
  static T* ouvrir(const NomEcran& nom, Ecran* ouvreur, const OuvertureFiche& ouverture) {
    return qobject_cast<T*>(ouvrir(nom, ouvreur, ouverture));
  }

  const OuvertureFiche& ouvertureRecue() const { return ouverture_; }
  ModeFiche mode() const { return ouverture_.mode; }
  std::optional<qint64> ligne() const { return ouverture_.ligne; }
  Ecran* ouvreur() const { return ouvreur_.data(); }

 signals:
  // Une seule fois par ouverture, à la fermeture de la fiche (ou quand son ouvreur la rouvre).
  void terminee(quelvane::ui::FinFiche fin);

 protected:
  // Écrit l'ouverture dans les boîtes et règle les boutons ; appelé avant l'affichage.
  virtual void recevoir(const OuvertureFiche& ouverture) = 0;
  // Ce que la fiche a fait de son enregistrement ; une suppression l'emporte sur un enregistrement.
  void noterFin(FinFiche fin);
  // Un premier ajout a écrit cette ligne : les enregistrements suivants de la même ouverture la gardent.
  void retenirLigne(qint64 ligne) { ouverture_.ligne = ligne; }

 private:
  void terminer();

  OuvertureFiche ouverture_;
  QPointer<Ecran> ouvreur_;
  FinFiche fin_ = FinFiche::Annulee;
  bool enCours_ = false;
};

}  // namespace quelvane::ui
