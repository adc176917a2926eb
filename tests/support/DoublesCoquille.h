#pragma once

#include "support/Doubles.h"
#include "ui/Bureau.h"
#include "ui/Clic.h"
#include "ui/Copie.h"
#include "ui/Corbeille.h"
#include "ui/Programmes.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <chrono>

namespace quelvane::test {

// Son du clic : chaque clic enregistré avec le fichier demandé.
class DoubleClic : public ui::ServiceClic {
 public:
  void jouer(const QString& fichier) override { fichiers << fichier; }
  int clics() const { return static_cast<int>(fichiers.size()); }
  QStringList fichiers;
};

// Copie : enregistre la demande et rend `reponse`, sans toucher aux fichiers.
class DoubleCopie : public ui::ServiceCopie {
 public:
  struct Demande {
    QString source, destination;
    bool echouerSiExiste;
  };
  bool copier(const QString& source, const QString& destination, bool echouerSiExiste) override {
    demandes << Demande{source, destination, echouerSiExiste};
    return reponse;
  }
  bool reponse = true;
  QList<Demande> demandes;
};

// Corbeille : enregistre le chemin ; quand `reponse` est vrai le fichier disparaît vraiment
// (comme parti à la corbeille), pour que l'écran qui relit son dossier voie le changement.
class DoubleCorbeille : public ui::ServiceCorbeille {
 public:
  bool supprimer(QWidget* proprietaire, const QString& chemin) override;
  bool reponse = true;
  QStringList chemins;
  QList<QPointer<QWidget>> proprietaires;
};

// Remise au bureau : enregistre la cible et son propriétaire, rend `reponse`.
class DoubleBureau : public ui::ServiceBureau {
 public:
  bool ouvrir(QWidget* proprietaire, const QString& cible) override {
    cibles << cible;
    proprietaires << proprietaire;
    return reponse;
  }
  bool reponse = true;
  QStringList cibles;
  QList<QPointer<QWidget>> proprietaires;
};

// Programmes du système : un registre, des fichiers et un PATH imaginaires ; rien n'est lancé.
class DoubleProgrammes : public ui::ServiceProgrammes {
 public:
  struct Demarrage {
    QString programme;
    QStringList arguments;
  };
  std::optional<QString> valeurRegistre(const QString& cle, const QString& valeur) override;
  bool fichierExiste(const QString& chemin) override { return fichiers.contains(chemin); }
  QString chercher(const QString& programme) override { return path.value(programme); }
  bool demarrer(const QString& programme, const QStringList& arguments) override {
    demarrages << Demarrage{programme, arguments};
    return reponseDemarrage;
  }

  QHash<QString, QString> registre;  // « clé|valeur » -> texte
  QSet<QString> fichiers;
  QHash<QString, QString> path;      // nom -> chemin complet
  bool reponseDemarrage = true;
  QStringList lectures;              // « clé|valeur » lues, dans l'ordre
  QList<Demarrage> demarrages;
};

// Installe les doubles de la coquille (clic, copie, corbeille, bureau, programmes) et rend les
// animations instantanées ; remet les vrais services et la durée d'origine ensuite.
struct DoublesCoquille {
  DoublesCoquille();
  ~DoublesCoquille();
  DoublesCoquille(const DoublesCoquille&) = delete;
  DoublesCoquille& operator=(const DoublesCoquille&) = delete;

  DoubleClic clic;
  DoubleCopie copie;
  DoubleCorbeille corbeille;
  DoubleBureau bureau;
  DoubleProgrammes programmes;

 private:
  std::chrono::milliseconds dureeAnimation_;
};

// Tout ce qu'un test d'écran installe : messages, bip, fin, et les doubles de la coquille.
struct ServicesEcransDeTest {
  ServicesDeTest services;
  DoublesCoquille coquille;
};

}  // namespace quelvane::test
