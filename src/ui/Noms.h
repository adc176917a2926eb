#pragma once

#include <QString>

namespace quelvane::ui {

// ─── Les noms partagés entre écrans, écrits une seule fois ───────────────────────────────────────
// Un écran ne se désigne que par une de ces constantes : un nom mal tapé ne compile pas, au lieu de
// laisser un bouton de menu grisé ou un écran introuvable.

class NomEcran {
 public:
  // Menus
  static const NomEcran Demarrage, Autres, Parametres;
  // Catalogue
  static const NomEcran EcolesSorts, SpheresSorts, Mages, Pretres, CoutMage, CoutPretre, Entropiste;
  // Livres de sorts
  static const NomEcran LivreCr, Livre, LivreAuto, LivreSave, LivreOpen;
  // Listes de prêtre
  static const NomEcran Liste, ListeSpec, ListeSorts;
  // Divinités et lanceurs
  static const NomEcran Dieux, ChoixDieux, PSpecialListe, PSpecialVisual, LanceurListe, LanceurVisual;
  // Recherche
  static const NomEcran RechercheSorts;
  // Échange et sauvegardes
  static const NomEcran Exporter, Importer, Sauvegardes;
  // Lanceurs de sorts
  static const NomEcran Profils, ReglesCampagne, SortsDuJour;

  // Un nom fait à la demande, pour les écrans d'essai des tests seulement : le programme n'en a pas.
  // Le même texte rend le même objet, qui vit jusqu'à la fin du programme.
  static const NomEcran& essai(const QString& texte);

  // Le nom exact, accents compris : l'objectName de l'écran.
  const QString& texte() const { return texte_; }
  operator const QString&() const { return texte_; }  // NOLINT : un nom d'écran est un texte
  bool operator==(const NomEcran& autre) const { return texte_ == autre.texte_; }

 private:
  explicit NomEcran(const QString& texte) : texte_(texte) {}
  QString texte_;
};

inline const NomEcran NomEcran::Demarrage{QStringLiteral("Démarrage")};
inline const NomEcran NomEcran::Autres{QStringLiteral("Autres")};
inline const NomEcran NomEcran::Parametres{QStringLiteral("Paramètres")};
inline const NomEcran NomEcran::EcolesSorts{QStringLiteral("EcolesSorts")};
inline const NomEcran NomEcran::SpheresSorts{QStringLiteral("SphèresSorts")};
inline const NomEcran NomEcran::Mages{QStringLiteral("Mages")};
inline const NomEcran NomEcran::Pretres{QStringLiteral("Prêtres")};
inline const NomEcran NomEcran::CoutMage{QStringLiteral("CoûtMage")};
inline const NomEcran NomEcran::CoutPretre{QStringLiteral("CoûtPrêtre")};
inline const NomEcran NomEcran::Entropiste{QStringLiteral("Entropiste")};
inline const NomEcran NomEcran::LivreCr{QStringLiteral("LivreCr")};
inline const NomEcran NomEcran::Livre{QStringLiteral("Livre")};
inline const NomEcran NomEcran::LivreAuto{QStringLiteral("LivreAuto")};
inline const NomEcran NomEcran::LivreSave{QStringLiteral("LivreSave")};
inline const NomEcran NomEcran::LivreOpen{QStringLiteral("LivreOpen")};
inline const NomEcran NomEcran::Liste{QStringLiteral("Liste")};
inline const NomEcran NomEcran::ListeSpec{QStringLiteral("ListeSpéc")};
inline const NomEcran NomEcran::ListeSorts{QStringLiteral("ListeSorts")};
inline const NomEcran NomEcran::Dieux{QStringLiteral("Dieux")};
inline const NomEcran NomEcran::ChoixDieux{QStringLiteral("ChoixDieux")};
inline const NomEcran NomEcran::PSpecialListe{QStringLiteral("PSpécialListe")};
inline const NomEcran NomEcran::PSpecialVisual{QStringLiteral("PSpécialVisual")};
inline const NomEcran NomEcran::LanceurListe{QStringLiteral("LanceurListe")};
inline const NomEcran NomEcran::LanceurVisual{QStringLiteral("LanceurVisual")};
inline const NomEcran NomEcran::RechercheSorts{QStringLiteral("RechercheSorts")};
inline const NomEcran NomEcran::Exporter{QStringLiteral("Exporter")};
inline const NomEcran NomEcran::Importer{QStringLiteral("Importer")};
inline const NomEcran NomEcran::Sauvegardes{QStringLiteral("Sauvegardes")};
inline const NomEcran NomEcran::Profils{QStringLiteral("Profils")};
inline const NomEcran NomEcran::ReglesCampagne{QStringLiteral("RèglesCampagne")};
inline const NomEcran NomEcran::SortsDuJour{QStringLiteral("SortsDuJour")};

}  // namespace quelvane::ui
