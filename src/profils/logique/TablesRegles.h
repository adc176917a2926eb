#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <optional>
#include <stdexcept>

// Les tables de règles du magicien et du prêtre, lues des fichiers de assets/regles/ (rangés dans le
// programme) : aucune valeur de règle n'est écrite dans le code, une table corrigée suffit.
namespace quelvane::profils {

constexpr int kNiveauSortMax = 9;
constexpr int kNiveauLanceurMin = 1;
constexpr int kNiveauLanceurMax = 20;

// Une table mal écrite : le fichier, la ligne et ce qui ne va pas.
class ErreurTable : public std::runtime_error {
 public:
  explicit ErreurTable(const QString& texte) : std::runtime_error(texte.toStdString()), texte_(texte) {}
  const QString& texte() const { return texte_; }

 private:
  QString texte_;
};

struct LigneIntelligence {
  int niveauMax = 0;
  int chance = 0;                   // en %
  std::optional<int> maxParNiveau;  // absent : sans limite
};

struct LigneSagesse {
  std::optional<int> bonus;  // le niveau du sort de plus que ce score ajoute
  int echec = 0;             // en %
  int niveauMax = 0;
};

struct Specialite {
  QString specialiste;  // « Illusionniste »
  QString ecole;        // « Illusion », comme le champ Ecole
  QStringList opposees;
};

// Sorts par jour pour les niveaux de sort 1 à 9 (index 0 : niveau 1).
using Progression = std::array<int, kNiveauSortMax>;

class TablesRegles {
 public:
  // Les tables rangées dans le programme, lues une fois. Lève ErreurTable si l'une est mal écrite.
  static const TablesRegles& programme();
  // Les tables lues de ces textes (par nom de fichier : « intelligence.tsv »…).
  static TablesRegles depuisTextes(const QHash<QString, QString>& textes);

  std::optional<LigneIntelligence> intelligence(int score) const;
  std::optional<LigneSagesse> sagesse(int score) const;
  // Le plus haut score de Sagesse dont la table connaît le bonus.
  int sagesseConnueMax() const;
  // Sorts de plus du prêtre, cumulés jusqu'à ce score, par niveau de sort.
  Progression bonusSagesse(int score) const;

  std::optional<Progression> progressionMage(int niveau) const;
  std::optional<Progression> progressionPretre(int niveau) const;

  const QList<Specialite>& specialites() const { return specialites_; }
  // La spécialité de cette école (casse ignorée), ou du nom de ce spécialiste.
  std::optional<Specialite> specialiteDeLEcole(const QString& ecole) const;
  std::optional<Specialite> specialiteDuSpecialiste(const QString& specialiste) const;

  int intelligenceMinimaleMage() const { return constante(QStringLiteral("IntelligenceMinimaleMage")); }
  int sagesseMinimalePretre() const { return constante(QStringLiteral("SagesseMinimalePretre")); }
  int bonusEcole() const { return constante(QStringLiteral("BonusEcoleSpecialiste")); }
  int malusHorsEcole() const { return constante(QStringLiteral("MalusHorsEcoleSpecialiste")); }
  int sortsDePlusSpecialiste() const { return constante(QStringLiteral("SortsDePlusSpecialiste")); }

 private:
  int constante(const QString& nom) const;

  std::map<int, LigneIntelligence> intelligence_;
  std::map<int, LigneSagesse> sagesse_;
  std::map<int, Progression> mage_, pretre_;
  QList<Specialite> specialites_;
  QHash<QString, int> constantes_;
};

// Vrai si les deux noms d'école sont égaux, casse ignorée (comme le moteur les compare).
bool memeEcole(const QString& a, const QString& b);
// Les écoles d'un texte de livre (« Altération, Evocation ») : les morceaux entre virgules, sans blancs.
QStringList ecolesDuTexte(const QString& texte);

}  // namespace quelvane::profils
