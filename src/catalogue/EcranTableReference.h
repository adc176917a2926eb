#pragma once

#include "catalogue/GrilleReference.h"
#include "ui/Ecran.h"

#include <memory>

namespace quelvane::catalogue {

// Les trois tables de référence (coûts des sorts de magicien, de prêtre, variation de niveau d'un
// entropiste) : la même table à l'écran et sur sa feuille d'impression, jamais montrée.
class EcranTableReference : public ui::Ecran {
  Q_OBJECT

 public:
  enum class Genre { CoutMage, CoutPretre, Entropiste };
  explicit EcranTableReference(Genre genre);
  ~EcranTableReference() override;

  const GrilleReference& grille() const { return *grille_; }
  // La feuille d'impression, faite à la première demande et gardée cachée ensuite ; jamais montrée.
  QWidget& feuille();

  // Le nom de l'écran et celui de sa feuille (« CoûtMage », « CoûtMageImp »...).
  static const ui::NomEcran& nomEcran(Genre genre);
  static QString nomFeuille(Genre genre);

 private:
  void imprimer();

  Genre genre_;
  GrilleReference* grille_ = nullptr;
  std::unique_ptr<QWidget> feuille_;
};

}  // namespace quelvane::catalogue
