#pragma once

#include "data/Base.h"
#include "profils/logique/TablesRegles.h"

#include <QList>
#include <QString>

#include <optional>

// Les profils de lanceurs de sorts, rangés dans Joueur.mdb : qui fait le livre ou la liste, à quel
// niveau, avec quelles caractéristiques. Chaque refus est un message en français ; rien n'est alors
// écrit. Les fonctions lèvent data::ErreurBase avec le texte du moteur.
namespace quelvane::profils {

enum class Classe { Mage, Specialiste, Pretre, PretreSpecialiste };

// Le texte rangé dans Profil.Classe (« Mage », « Spécialiste », « Prêtre », « Prêtre spécialiste »).
QString texteClasse(Classe classe);
std::optional<Classe> classeDuTexte(const QString& texte);

struct Profil {
  QString uid;  // vide tant que le profil n'est pas rangé
  QString nom;
  Classe classe = Classe::Mage;
  QString ecole;       // le spécialiste : son école, comme le champ Ecole (« Illusion »)
  QString lanceur;     // le prêtre : son type, une entrée de LPrêtre (« Clerc », « Prêtre Spécialiste »)
  QString divinite;    // le prêtre : sa divinité (NomDiv)
  QString specialite;  // le prêtre spécialiste : son NomSpéc
  int niveau = 1;
  std::optional<int> intelligence;  // les magiciens
  std::optional<int> sagesse;       // les prêtres
  QString notes;

  bool estMage() const { return classe == Classe::Mage || classe == Classe::Specialiste; }
  bool estPretre() const { return !estMage(); }
};

constexpr int kCaracteristiqueMin = 1;
constexpr int kCaracteristiqueMax = 25;

// La donnée qu'un refus met en cause, pour que l'écran y porte le focus.
enum class ChampProfil { Nom, Niveau, Caracteristique, Ecole, Lanceur, Divinite, Specialite };

// Le refus d'un profil tel qu'il est saisi, sans regarder les autres profils ni la base des sorts ;
// rien s'il convient. champ, s'il est donné, reçoit la donnée en cause.
std::optional<QString> refusDuProfil(const Profil& profil, const TablesRegles& regles, ChampProfil* champ = nullptr);

class Profils {
 public:
  // joueur : Joueur.mdb ; sorts : Sorts.mdb, pour vérifier le type de prêtre, la divinité et le spécialiste.
  Profils(data::Base& joueur, data::Base& sorts, const TablesRegles& regles = TablesRegles::programme())
      : joueur_(joueur), sorts_(sorts), regles_(regles) {}

  // Tous les profils, dans l'ordre français des noms.
  QList<Profil> liste();
  std::optional<Profil> profil(const QString& uid);

  // Range un nouveau profil et lui donne son uid ; le refus sinon.
  std::optional<QString> ajouter(Profil& profil);
  // Récrit le profil de cet uid. Monter de niveau efface les sorts manqués aux niveaux d'avant.
  std::optional<QString> modifier(const Profil& profil);
  // Le profil et tout ce qui s'y rattache (sorts manqués, livres, sorts du jour, ensembles).
  void supprimer(const QString& uid);
  // La donnée en cause dans le dernier refus d'ajouter() ou de modifier().
  ChampProfil champEnFaute() const { return champEnFaute_; }

 private:
  std::optional<QString> refus(const Profil& profil, const QString& uidGarde);

  data::Base& joueur_;
  data::Base& sorts_;
  const TablesRegles& regles_;
  ChampProfil champEnFaute_ = ChampProfil::Nom;
};

}  // namespace quelvane::profils
