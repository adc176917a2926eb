#pragma once

#include "catalogue/logique/FicheSort.h"
#include "data/Base.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <string>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

// L'index de la recherche des sorts : une entrée par sort et par genre (les lignes d'un même sort dans
// plusieurs écoles ou sphères réunies), ses textes déjà mis à la forme de comparaison, et l'ordre
// français de chaque colonne calculé d'avance, de sorte qu'une frappe ne fasse qu'un parcours.
namespace quelvane::catalogue {

// Un sort tel que la recherche le montre et l'exporte.
struct SortIndexe {
  GenreSort genre = GenreSort::Mage;
  QString nom;
  QVariant niveau;  // nombre, ou nul quand la ligne n'en a pas
  QString niveauTexte;
  QStringList categories;   // écoles ou sphères, sans doublon, dans l'ordre français
  QString categoriesTexte;  // les mêmes jointes par « , »
  QList<qint64> lignes;     // les lignes de la table, la première d'abord
  // Les autres champs, tels que la première ligne les tient.
  QString portee, ti, duree, zone, jp, elts, revers, discretion, knockdown, critique, compo, ref, dieux;
  QString notes;  // les notes du joueur sur ses lignes, chacune une fois, séparées par une ligne vide

  QString texteGenre() const;  // « Magicien » ou « Prêtre »
};

enum class ColonneRecherche { Nom = 0, Niveau = 1, Categories = 2, Genre = 3 };
constexpr int kColonnesRecherche = 4;

struct FiltresRecherche {
  std::optional<GenreSort> genre;           // aucun : les deux
  std::optional<double> niveauMin, niveauMax;  // bornes comprises
  QString categorie;                         // vide : toutes ; sinon égale à une des écoles ou sphères, sans casse
  bool verbale = false, somatique = false, materielle = false;  // composantes exigées
  bool reversible = false;                   // seulement les sorts réversibles
  bool texteIntegral = false;                // le texte cherché aussi dans les autres champs
};

struct TriRecherche {
  ColonneRecherche colonne = ColonneRecherche::Nom;
  bool croissant = true;
};

// Les notes du joueur par genre (Mage, puis Prêtre), par clé de fiche (data::cleSort).
using NotesIndex = std::array<QHash<QString, QString>, 2>;

class IndexRecherche {
 public:
  // Lit Magicien et Prêtre sur cette connexion, avec les notes données. `arret` levé : la lecture
  // s'interrompt et rend nullptr. Lève data::ErreurBase.
  static std::unique_ptr<IndexRecherche> construire(data::Base& base, const std::atomic<bool>* arret = nullptr,
                                                    NotesIndex notes = {});

  // La note de cette fiche a changé (vide : plus de note) ; prise en compte à la relecture de sa ligne.
  void fixerNote(GenreSort genre, const QString& cle, const QString& texte);

  // Après l'écriture de cette ligne : le sort qu'elle tenait et celui qu'elle tient sont relus.
  void relireLigne(data::Base& base, GenreSort genre, qint64 ligne);
  // Après la suppression de cette ligne : le sort qu'elle tenait est relu sans elle.
  void oublierLigne(data::Base& base, GenreSort genre, qint64 ligne);

  // Les sorts dont le nom contient le texte tapé (ou, en texte intégral, un de leurs champs), qui passent
  // les filtres, dans l'ordre du tri. Texte vide : aucun. Rend les numéros des entrées (voir sort()).
  std::vector<int> chercher(const QString& tape, const FiltresRecherche& filtres, TriRecherche tri = {}) const;

  const SortIndexe& sort(int numero) const { return entrees_[static_cast<std::size_t>(numero)].sort; }
  // Nombre de sorts indexés (entrées vivantes).
  int nombre() const { return vivants_; }
  // Les écoles (Mage), les sphères (Prêtre) ou les deux (aucun genre), sans doublon, dans l'ordre français.
  QStringList categories(std::optional<GenreSort> genre = std::nullopt) const;
  // L'entrée qui tient cette ligne, ou -1.
  int entreeDeLigne(GenreSort genre, qint64 ligne) const;

 // Une ligne de la table telle que l'index la lit.
  struct LigneLue;

 private:
  struct Entree {
    SortIndexe sort;
    double niveau = 0;  // le niveau en nombre, quand aNiveau
    bool aNiveau = false;
    std::optional<QCollatorSortKey> triNom, triCategories;
    QList<int> idsCategories;
    quint8 composantes = 0;  // 1 V, 2 S, 4 M
    bool reversible = false;
    bool vivante = true;
  };

  IndexRecherche();
  void lireTable(data::Base& base, GenreSort genre, const std::atomic<bool>* arret, bool& interrompu);
  // Relit les sorts de ces noms dans ce genre : les lignes que l'index leur connaît, plus `ligne`, lues
  // une à une par leur identifiant (sans parcourir la table).
  void relireNoms(data::Base& base, GenreSort genre, const QStringList& noms, qint64 ligne);
  // Réunit les lignes d'un même sort (nom sans casse, même niveau) et les ajoute ; `ordonner` : les place
  // aussi dans les ordres de colonnes (sinon trierTout() le fera).
  void ajouterGroupes(GenreSort genre, const std::vector<LigneLue>& lignes, bool ordonner);
  void retirer(int numero);
  void completer(Entree& e);
  int idCategorie(const QString& categorie);
  // L'ordre n (colonne, puis + kColonnesRecherche pour le décroissant) place-t-il a avant b ?
  bool avant(int ordre, int a, int b) const;
  void trierTout();
  bool passe(const Entree& e, const FiltresRecherche& f, int idFiltre) const;

  std::vector<Entree> entrees_;
  // Les formes de comparaison de chaque entrée, en UTF-8, bout à bout, chacune suivie d'un octet nul :
  // une frappe est un seul parcours de ces octets. Le nom seul, puis le nom et les autres champs.
  std::string clesNoms_, clesTextes_;
  std::vector<std::size_t> debutsNoms_, debutsTextes_;  // où commence la clé de chaque entrée
  int vivants_ = 0;
  std::array<std::vector<int>, kColonnesRecherche * 2> ordres_;  // chaque colonne, croissant puis décroissant
  std::array<QHash<qint64, int>, 2> parLigne_;                 // par genre : ligne → entrée
  std::array<QHash<QString, QList<int>>, 2> parNom_;           // par genre : nom plié → entrées
  QHash<QString, int> idsCategories_;                          // catégorie pliée → numéro
  std::array<QHash<int, int>, 2> usageCategories_;             // par genre : numéro → entrées qui l'ont
  QStringList textesCategories_;                               // numéro → texte (première orthographe)
  QCollator collateur_;
  NotesIndex notes_;
};

}  // namespace quelvane::catalogue
