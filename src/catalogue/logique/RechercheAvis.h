#pragma once

#include "catalogue/logique/FicheSort.h"
#include "catalogue/logique/RechercheIndex.h"
#include "data/Base.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>

class QThread;

// L'index de la recherche, un pour tout le programme : construit une fois, en arrière-plan, à la
// première ouverture de la recherche, puis tenu à jour par les avis des fiches de sorts, que l'écran
// de recherche soit ouvert ou non.
namespace quelvane::catalogue {

// Ce que les fiches de sorts appellent après un enregistrement ou une suppression réussis, avec la
// ligne écrite ou supprimée : la recherche trouve aussitôt le sort tel qu'il est, ou ne le trouve plus.
// Une note écrite sur une fiche s'annonce comme un enregistrement de sa ligne.
void avertirSortEnregistre(data::Base& base, GenreSort genre, qint64 ligne);
void avertirSortSupprime(data::Base& base, GenreSort genre, qint64 ligne);

class IndexPartage {
 public:
  enum class Etat { Absent, EnConstruction, Pret, Echec };

  static IndexPartage& instance();
  ~IndexPartage();
  IndexPartage(const IndexPartage&) = delete;
  IndexPartage& operator=(const IndexPartage&) = delete;

  // Lance la construction pour le fichier de cette base, sur une connexion à elle en lecture seule,
  // sans bloquer l'interface ; sans effet si l'index de cette base est prêt ou en route.
  void preparer(data::Base& base);
  Etat etat();
  QString erreur() const { return erreur_; }  // texte du moteur quand la construction a échoué
  // L'index prêt, ou nullptr. Une construction finie est prise ici même si sa fin n'a pas encore été
  // reçue par la file d'événements : la frappe qui suit la voit.
  const IndexRecherche* index();

  // Attend la fin de la construction en cours et en prend le résultat (mesures, essais).
  void attendre();
  // Abandonne l'index et la construction en cours.
  void oublier();

  // Appelé sur le fil de l'interface quand l'index devient prêt, échoue ou change.
  int abonner(std::function<void()> abonne);
  void desabonner(int numero);

  void sortEnregistre(data::Base& base, GenreSort genre, qint64 ligne);
  void sortSupprime(data::Base& base, GenreSort genre, qint64 ligne);

 private:
  struct Construction;
  struct Avis {
    GenreSort genre;
    qint64 ligne;
    bool suppression;
  };
  IndexPartage();
  bool memeBase(const data::Base& base) const;
  void terminer(std::shared_ptr<Construction> travail);  // par valeur : travail_ est remis à zéro dedans
  void appliquer(data::Base& base, const Avis& avis);
  void prevenir();

  Etat etat_ = Etat::Absent;
  QString chemin_;
  quint64 numeroBase_ = 0;  // la connexion indexée (data::Base::numero), 0 sans index
  QString erreur_;
  std::unique_ptr<IndexRecherche> index_;
  std::shared_ptr<Construction> travail_;
  QThread* fil_ = nullptr;
  std::unique_ptr<QObject> relais_;  // reçoit la fin du fil sur le fil de l'interface
  std::vector<Avis> enAttente_;      // avis reçus pendant la construction
  std::map<int, std::function<void()>> abonnes_;
  int prochainAbonne_ = 1;
};

}  // namespace quelvane::catalogue
