#include "data/Nombre.h"
#include "echange/logique/Echange.h"
#include "echange/logique/EchangeInterne.h"
#include "spellbook/logique/LivresSauves.h"

#include <QHash>
#include <QRegularExpression>

#include <map>
#include <string>
#include <vector>

#include <valijson/adapters/nlohmann_json_adapter.hpp>
#include <valijson/schema.hpp>
#include <valijson/schema_parser.hpp>
#include <valijson/validation_results.hpp>
#include <valijson/validator.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <future>
#include <locale>
#include <memory>
#include <mutex>
#include <thread>

namespace quelvane::echange {

using namespace interne;

namespace {

// Le schéma, lu une fois : il ne change pas pendant que le programme tourne.
const valijson::Schema& schema() {
  static const std::unique_ptr<valijson::Schema> lu = [] {
    auto s = std::make_unique<valijson::Schema>();
    const Json document = Json::parse(texteSchema());
    valijson::SchemaParser analyseur;
    valijson::adapters::NlohmannJsonAdapter adaptateur(document);
    analyseur.populateSchema(adaptateur, *s);
    return s;
  }();
  return *lu;
}

// Le même schéma coupé en morceaux qu'on vérifie séparément : la racine sans les fiches de ses tableaux,
// et le schéma des fiches de chaque tableau (avec les définitions qu'elles citent). Une fiche ne dépend
// que d'elle-même : les fiches se répartissent entre plusieurs fils, et tous les morceaux admis ensemble
// valent le schéma entier admis.
struct SchemaCoupe {
  valijson::Schema racine;
  std::map<std::string, std::unique_ptr<valijson::Schema>> fiches;  // par tableau de la racine
};

const SchemaCoupe& schemaCoupe() {
  static const std::unique_ptr<SchemaCoupe> coupe = [] {
    const auto analyser = [](const Json& document, valijson::Schema& cible) {
      valijson::SchemaParser analyseur;
      valijson::adapters::NlohmannJsonAdapter adaptateur(document);
      analyseur.populateSchema(adaptateur, cible);
    };
    auto c = std::make_unique<SchemaCoupe>();
    Json racine = Json::parse(texteSchema());
    for (auto& [cle, propriete] : racine["properties"].items()) {
      // Seuls les tableaux à schéma unique de fiches sont coupés ; le reste se vérifie avec la racine.
      if (!propriete.is_object() || !propriete.contains("items") || !propriete["items"].is_object()) continue;
      const Json fiche = {{"definitions", racine.value("definitions", Json::object())},
                          {"allOf", Json::array({propriete["items"]})}};
      auto schemaFiche = std::make_unique<valijson::Schema>();
      analyser(fiche, *schemaFiche);
      c->fiches.emplace(cle, std::move(schemaFiche));
      propriete.erase("items");
    }
    analyser(racine, c->racine);
    // Les motifs du schéma se compilent dans chaque fil de vérification ; la table de conversion des
    // caractères que lit ce compilateur se remplit à la demande : remplie ici, d'un seul fil, elle n'est
    // plus que lue ensuite.
    const auto& caracteres = std::use_facet<std::ctype<char>>(std::locale());
    for (int code = 0; code < 256; ++code) caracteres.narrow(static_cast<char>(code), '\0');
    return c;
  }();
  return *coupe;
}

// Le premier texte trop long (ou nom de champ démesuré), cherché avant le schéma : le validateur n'a
// pas à parcourir 50 Mo. Le chemin, quand on le demande, ne se fait qu'au retour d'une faute trouvée.
bool texteTropLong(const Json& valeur, QStringList* chemin = nullptr) {
  if (valeur.is_string()) {
    // Un caractère prend au moins un octet : seul un texte plus long en octets est compté en caractères.
    const std::string& texte = valeur.get_ref<const std::string&>();
    return texte.size() > std::size_t{kCaracteresChampMax} &&
           QString::fromStdString(texte).size() > kCaracteresChampMax;
  }
  if (valeur.is_array()) {
    for (std::size_t i = 0; i < valeur.size(); ++i)
      if (texteTropLong(valeur[i], chemin)) {
        if (chemin) chemin->prepend(QString::number(i));
        return true;
      }
  } else if (valeur.is_object()) {
    for (auto it = valeur.begin(); it != valeur.end(); ++it)
      if (it.key().size() > 1000 || texteTropLong(it.value(), chemin)) {
        if (chemin) chemin->prepend(QString::fromStdString(it.key()));
        return true;
      }
  }
  return false;
}

// Vrai si le document convient au schéma et n'a aucun texte trop long, vérifié par morceaux : la racine
// sans ses fiches, puis les fiches réparties entre plusieurs fils quand la machine a les cœurs pour
// (celui qui lit les fiches tourne à côté). Ne dit pas la faute : seulement s'il y en a une.
bool convientAuSchema(const Json& document) {
  const SchemaCoupe& coupe = schemaCoupe();
  // Les parties de la racine que les fiches ne couvrent pas : les tableaux coupés n'y comptent que
  // par leur forme, leurs fiches sont vues plus bas.
  if (!document.is_object()) return false;
  for (auto it = document.begin(); it != document.end(); ++it)
    if (it.key().size() > 1000 || (!coupe.fiches.contains(it.key()) && texteTropLong(it.value()))) return false;
  {
    valijson::Validator validateur(valijson::Validator::kStrongTypes);
    if (!validateur.validate(coupe.racine, valijson::adapters::NlohmannJsonAdapter(document), nullptr)) return false;
  }
  std::vector<std::pair<const valijson::Schema*, const Json*>> fiches;
  for (const auto& [cle, schemaFiche] : coupe.fiches)
    if (const auto tableau = document.find(cle); tableau != document.end() && tableau->is_array())
      for (const Json& fiche : *tableau) fiches.emplace_back(schemaFiche.get(), &fiche);
  // Les fiches se prennent par paquets : un fil qui finit tôt reprend ceux qui restent.
  constexpr std::size_t kPaquet = 64;
  std::atomic<std::size_t> suivant{0};
  std::atomic<bool> faute{false};
  const auto verifier = [&] {
    valijson::Validator validateur(valijson::Validator::kStrongTypes);
    for (std::size_t debut = suivant.fetch_add(kPaquet); debut < fiches.size() && !faute.load(std::memory_order_relaxed);
         debut = suivant.fetch_add(kPaquet))
      for (std::size_t i = debut; i < std::min(debut + kPaquet, fiches.size()); ++i)
        if (texteTropLong(*fiches[i].second) ||
            !validateur.validate(*fiches[i].first, valijson::adapters::NlohmannJsonAdapter(*fiches[i].second), nullptr)) {
          faute = true;
          break;
        }
  };
  // Ce fil et jusqu'à trois autres, un cœur laissé à la lecture des fiches ; un petit fichier reste ici.
  const unsigned coeurs = std::thread::hardware_concurrency();
  const std::size_t autresFils = fiches.size() < 4 * kPaquet || coeurs < 3 ? 0 : std::min(3u, coeurs - 2);
  std::vector<std::future<void>> autres;
  try {
    for (std::size_t f = 0; f < autresFils; ++f) autres.push_back(std::async(std::launch::async, verifier));
    verifier();
  } catch (...) {
    faute = true;
    for (auto& a : autres) a.wait();
    throw;
  }
  for (auto& a : autres) a.get();
  return !faute;
}

// Un chemin du document (« sortsMagicien », « 3 », « Niveau ») dit au joueur : la fiche, puis le champ.
struct Position {
  QStringList parties;
};

Sorte sorteDuTableau(const QString& cle, bool& trouvee) {
  for (int s = 0; s < kNombreSortes; ++s)
    if (cle == QLatin1String(cleJson(static_cast<Sorte>(s)))) {
      trouvee = true;
      return static_cast<Sorte>(s);
    }
  trouvee = false;
  return Sorte::Mage;
}

// « le sort de magicien n° 4 (« Boule de feu ») » d'après le document, quand la position y mène.
QString texteFiche(const Json& document, const QStringList& parties) {
  if (parties.isEmpty()) return QStringLiteral("le fichier");
  if (auto t = texteFicheProfils(document, parties)) return *t;
  if (parties[0] == u"listeValidee") {
    QString t = QStringLiteral("la liste validée");
    if (parties.size() >= 3) t += QStringLiteral(", sort n° ") + QString::number(parties[2].toInt() + 1) +
                                   QStringLiteral(" de « ") + parties[1] + QStringLiteral(" »");
    return t;
  }
  bool trouvee = false;
  const Sorte sorte = sorteDuTableau(parties[0], trouvee);
  if (!trouvee) return QStringLiteral("le fichier");
  if (parties.size() < 2) return QStringLiteral("le tableau « ") + parties[0] + QStringLiteral(" »");
  const int numero = parties[1].toInt();
  QString t = QStringLiteral("la fiche ") + texteSorte(sorte) + QStringLiteral(" n° ") + QString::number(numero + 1);
  const Json& tableau = document[parties[0].toStdString()];
  if (tableau.is_array() && static_cast<std::size_t>(numero) < tableau.size()) {
    const Json& fiche = tableau[static_cast<std::size_t>(numero)];
    const std::string champNom = champsDe(sorte)[positionNom(sorte)].toStdString();
    if (fiche.is_object() && fiche.contains(champNom) && fiche[champNom].is_string()) {
      const std::string& nom = fiche[champNom].get_ref<const std::string&>();
      t += QStringLiteral(" (« ") + QString::fromStdString(nom.substr(0, 80)) + QStringLiteral(" »)");
    }
  }
  if (sorte == Sorte::Livre && parties.size() >= 4 && parties[2] == u"sorts")
    t += QStringLiteral(", sort n° ") + QString::number(parties[3].toInt() + 1);
  return t;
}

QString texteChamp(const QStringList& parties) {
  // Le champ est le dernier nom qui n'est pas un numéro, au-delà de la fiche.
  const qsizetype debut = parties.value(0) == u"listeValidee" ? 3 : parties.value(0) == u"reglesCampagne" ? 1 : 2;
  for (qsizetype i = parties.size() - 1; i >= debut; --i) {
    bool numero = false;
    parties[i].toInt(&numero);
    if (!numero && parties[i] != u"sorts") return parties[i];
  }
  return {};
}

QString message(const Json& document, const QStringList& parties, const QString& raison, QString champ = {}) {
  if (champ.isEmpty()) champ = texteChamp(parties);
  QString t = QStringLiteral("Le fichier ne peut pas être importé : ") + texteFiche(document, parties);
  if (!champ.isEmpty()) t += QStringLiteral(", champ « ") + champ + QStringLiteral(" »");
  return t + QStringLiteral(" : ") + raison + QStringLiteral(". Rien n'a été écrit.");
}

// Les raisons du validateur, dites en français ; le champ manquant ou en trop en est tiré.
QString raisonFrancaise(const std::string& description, QString& champ) {
  const QString d = QString::fromStdString(description);
  static const QRegularExpression manquant(QStringLiteral("Missing required property '([^']*)'"));
  static const QRegularExpression enTrop(QStringLiteral("could not be validated .*: '([^']*)'"));
  if (const auto m = manquant.match(d); m.hasMatch()) {
    champ = m.captured(1);
    return QStringLiteral("ce champ obligatoire manque");
  }
  if (const auto m = enTrop.match(d); m.hasMatch()) {
    champ = m.captured(1);
    return QStringLiteral("ce champ n'appartient pas au format");
  }
  if (d.contains(QStringLiteral("type"))) return QStringLiteral("la valeur n'est pas du type attendu");
  if (d.contains(QStringLiteral("no more than"))) return QStringLiteral("le texte est trop long");
  if (d.contains(QStringLiteral("no less than"))) return QStringLiteral("le texte est vide");
  if (d.contains(QStringLiteral("regex"))) return QStringLiteral("la valeur n'a pas la forme attendue");
  return QStringLiteral("la valeur n'est pas permise par le format");
}

QStringList partiesDuContexte(const std::vector<std::string>& contexte) {
  QStringList parties;
  for (const std::string& c : contexte) {
    QString p = QString::fromStdString(c);
    if (p == u"<root>") continue;
    if (p.startsWith(u'[') && p.endsWith(u']')) p = p.mid(1, p.size() - 2);
    if (p.startsWith(u'"') && p.endsWith(u'"')) p = p.mid(1, p.size() - 2);
    parties << p;
  }
  return parties;
}

// Un document pas encore vérifié par le schéma peut manquer de tout : la lecture des fiches, faite en
// même temps que la vérification, s'arrête alors sans rien dire et laisse le schéma nommer la faute.
struct Informe {};

const Json& membre(const Json& objet, const char* cle) {
  if (!objet.is_object()) throw Informe{};
  const auto trouve = objet.find(cle);
  if (trouve == objet.end()) throw Informe{};
  return *trouve;
}

const Json& tableauDe(const Json& valeur) {
  if (!valeur.is_array()) throw Informe{};
  return valeur;
}

// Les clés JSON d'une liste de champs, converties une fois et rangées dans l'ordre des clés d'un objet
// (celui de std::map) : chaque fiche se lit en un seul passage de ses membres, sans recherche par champ.
struct ClesTriees {
  std::vector<std::pair<std::string, qsizetype>> cles;  // clé, position dans la liste des champs
  std::vector<GenreChamp> genres;                       // par position
};

const ClesTriees& clesDe(const QStringList& champs) {
  // La liste des champs d'une sorte ne bouge pas : une entrée par liste, faite à la première lecture,
  // sous verrou (deux lectures peuvent se croiser).
  static std::mutex garde;
  static std::map<const QStringList*, ClesTriees> cache;
  const std::lock_guard verrou(garde);
  auto [place, neuve] = cache.try_emplace(&champs);
  if (neuve) {
    for (qsizetype i = 0; i < champs.size(); ++i) {
      place->second.cles.emplace_back(champs[i].toStdString(), i);
      place->second.genres.push_back(genreChamp(champs[i]));
    }
    place->second.cles.emplace_back("uid", -1);  // l'identifiant d'une fiche, pris au même passage
    std::sort(place->second.cles.begin(), place->second.cles.end());
  }
  return place->second;
}

// Les parties du chemin d'une fiche ne sont faites que pour dire une faute. `triees` : clesDe(champs),
// cherchées une fois pour tout un tableau.
template <class Parties>
QVariantList valeursDe(const Json& objet, const QStringList& champs, const ClesTriees& triees, const Json& document,
                       Parties&& parties, QString& erreur, const Json** uid = nullptr) {
  if (!objet.is_object()) throw Informe{};
  const std::vector<std::pair<std::string, qsizetype>>& cles = triees.cles;
  QVariantList valeurs(champs.size());
  // La première faute dans l'ordre des champs, comme un lecteur champ par champ la dirait.
  qsizetype fautif = champs.size();
  QString raisonFautif;
  auto courant = objet.begin();
  for (const auto& [cle, position] : cles) {
    while (courant != objet.end() && courant.key() < cle) ++courant;
    if (courant == objet.end()) break;
    if (courant.key() != cle) continue;
    if (position < 0) {
      if (uid) *uid = &courant.value();
      continue;
    }
    QString raison;
    valeurs[position] = depuisJson(triees.genres[std::size_t(position)], courant.value(), raison);
    if (!raison.isEmpty() && position < fautif) {
      fautif = position;
      raisonFautif = raison;
    }
  }
  if (fautif < champs.size() && erreur.isEmpty())
    erreur = message(document, parties() << champs[fautif], raisonFautif, champs[fautif]);
  return valeurs;
}

// La vérification par le schéma ; rend la faute en français, vide si le document convient.
QString fauteDuSchema(const Json& document) {
  // Sans relevé, le validateur s'arrête à la première faute et n'essaie pas toutes les branches : le
  // relevé, plus lent, n'est fait sur le schéma entier que pour nommer la faute d'un fichier refusé,
  // après le premier texte trop long s'il y en a un.
  if (convientAuSchema(document)) return {};
  if (QStringList chemin; texteTropLong(document, &chemin))
    return message(document, chemin, QStringLiteral("le texte dépasse %1 caractères").arg(kCaracteresChampMax));
  valijson::Validator validateur(valijson::Validator::kStrongTypes);
  valijson::adapters::NlohmannJsonAdapter cible(document);
  valijson::ValidationResults resultats;
  if (validateur.validate(schema(), cible, &resultats)) return {};
  // La faute la plus profonde nomme le champ ; les autres ne disent que « la fiche ne convient pas ».
  valijson::ValidationResults::Error faute, plusProfonde;
  std::size_t profondeur = 0;
  while (resultats.popError(faute))
    if (faute.context.size() > profondeur) {
      profondeur = faute.context.size();
      plusProfonde = faute;
    }
  QString champ;
  const QStringList parties = partiesDuContexte(plusProfonde.context);
  const QString raison = raisonFrancaise(plusProfonde.description, champ);
  return message(document, parties, raison, champ);
}

// Les fiches, les notes et la liste validée du document ; rend la faute en français, vide s'il n'y en a
// pas. Lève Informe sur un document que le schéma refusera.
QString lireFiches(const Json& document, Contenu& contenu) {
  QString erreur;
  for (int s = 0; s < kNombreSortes; ++s) {
    const Sorte sorte = static_cast<Sorte>(s);
    const char* cle = cleJson(sorte);
    const auto trouve = document.find(cle);
    if (trouve == document.end()) continue;
    const Json& tableau = tableauDe(*trouve);
    const ClesTriees& clesFiche = clesDe(champsDe(sorte));
    QHash<QString, std::size_t> parUid, parCle;
    parUid.reserve(qsizetype(tableau.size()));
    parCle.reserve(qsizetype(tableau.size()));
    contenu.fiches.reserve(contenu.fiches.size() + tableau.size());
    contenu.cles.reserve(contenu.cles.size() + tableau.size());
    for (std::size_t i = 0; i < tableau.size(); ++i) {
      const Json& objet = tableau[i];
      const auto parties = [&] { return QStringList{QString::fromLatin1(cle), QString::number(i)}; };
      Fiche fiche{sorte, {}, {}, {}, {}};
      const Json* uid = nullptr;
      fiche.valeurs = valeursDe(objet, champsDe(sorte), clesFiche, document, parties, erreur, &uid);
      if (!uid) throw Informe{};
      fiche.uid = QString::fromStdString(uid->get_ref<const std::string&>());
      if (sorte == Sorte::Livre) {
        const Json& sorts = tableauDe(membre(objet, "sorts"));
        for (std::size_t j = 0; j < sorts.size(); ++j)
          fiche.lignes << valeursDe(
              sorts[j], champsLigneLivre(), clesDe(champsLigneLivre()), document,
              [&] { return parties() + QStringList{QStringLiteral("sorts"), QString::number(j)}; }, erreur);
        if (const auto refus = spellbook::refusDuNom(fiche.valeurs[0].toString()); refus && erreur.isEmpty())
          erreur = message(document, parties(), *refus, QStringLiteral("nom"));
      }
      if (!erreur.isEmpty()) return erreur;
      if (const auto deja = parUid.constFind(fiche.uid); deja != parUid.constEnd())
        return message(document, parties(),
                       QStringLiteral("cet identifiant est déjà celui de la fiche n° %1").arg(*deja + 1),
                       QStringLiteral("uid"));
      const QString naturelle = cleNaturelle(fiche);
      if (const auto deja = parCle.constFind(naturelle); deja != parCle.constEnd())
        return message(document, parties(), QStringLiteral("la fiche n° %1 porte déjà ce nom").arg(*deja + 1),
                       champsDe(sorte)[positionNom(sorte)]);
      parUid.insert(fiche.uid, i);
      parCle.insert(naturelle, i);
      contenu.fiches.push_back(std::move(fiche));
      contenu.cles.push_back(naturelle);
    }
  }
  if (const auto trouve = document.find("notes"); trouve != document.end()) {
    // Chaque note rejoint son sort dans le fichier ; une note sans sort n'aurait où se ranger.
    const Json& notes = tableauDe(*trouve);
    QHash<QString, Fiche*> sortsParUid[2];  // magicien, prêtre
    for (Fiche& f : contenu.fiches)
      if (f.sorte == Sorte::Mage || f.sorte == Sorte::Pretre) sortsParUid[f.sorte == Sorte::Pretre].insert(f.uid, &f);
    for (std::size_t j = 0; j < notes.size(); ++j) {
      const QString uid = QString::fromStdString(membre(notes[j], "uid").get<std::string>());
      const Sorte sorte = membre(notes[j], "genre") == "Mage" ? Sorte::Mage : Sorte::Pretre;
      Fiche* sort = sortsParUid[sorte == Sorte::Pretre].value(uid, nullptr);
      if (!sort || !sort->note.isEmpty())
        return QStringLiteral("Le fichier ne peut pas être importé : la note n° %1, champ « uid » : %2. "
                              "Rien n'a été écrit.")
            .arg(j + 1)
            .arg(sort ? QStringLiteral("ce sort a déjà une note dans le fichier")
                      : QStringLiteral("aucun sort du fichier ne porte cet identifiant"));
      sort->note = QString::fromStdString(membre(notes[j], "texte").get<std::string>());
    }
  }
  if (const auto trouve = document.find("listeValidee"); trouve != document.end()) {
    const Json& l = *trouve;
    ListeValidee liste;
    const std::array<std::pair<const char*, QList<QVariantList>*>, 3> parties{
        {{"majeurs", &liste.majeurs}, {"mineurs", &liste.mineurs}, {"dieu", &liste.dieu}}};
    const ClesTriees& clesListe = clesDe(champsLigneListe());
    for (const auto& [cle, lignes] : parties) {
      const char* partie = cle;  // une liaison structurée ne se capture pas partout
      const Json& tableau = tableauDe(membre(l, partie));
      for (std::size_t j = 0; j < tableau.size(); ++j)
        *lignes << valeursDe(
            tableau[j], champsLigneListe(), clesListe, document,
            [&] { return QStringList{QStringLiteral("listeValidee"), QString::fromLatin1(partie), QString::number(j)}; },
            erreur);
    }
    if (!erreur.isEmpty()) return erreur;
    contenu.liste = std::move(liste);
  }
  return {};
}

}  // namespace

Lecture lireEchange(const QByteArray& octets, const data::Progression& progression) {
  Lecture lecture;
  if (octets.size() > kOctetsFichierMax) {
    lecture.erreur = QStringLiteral("Le fichier est trop gros pour un fichier d'échange (plus de %1 Mo). Rien n'a été écrit.")
                         .arg(kOctetsFichierMax / (1024 * 1024));
    return lecture;
  }
  data::avancer(progression, 0, 4, QStringLiteral("Lecture du fichier"));
  Json document;
  try {
    document = Json::parse(octets.constBegin(), octets.constEnd());
  } catch (const Json::parse_error& e) {
    if (e.byte >= static_cast<std::size_t>(octets.size()))
      lecture.erreur = QStringLiteral("Le fichier s'arrête avant sa fin : il est incomplet (tronqué). Rien n'a été écrit.");
    else
      lecture.erreur = QStringLiteral("Le fichier n'est pas un fichier JSON lisible (faute vers l'octet %1). "
                                      "Rien n'a été écrit.")
                           .arg(e.byte);
    return lecture;
  } catch (const Json::exception&) {
    // Le reste des fautes du lecteur : un nombre plus grand que ce qu'un double peut tenir.
    lecture.erreur = QStringLiteral("Le fichier n'est pas un fichier JSON lisible : un nombre y dépasse ce que le "
                                    "programme sait lire. Rien n'a été écrit.");
    return lecture;
  }
  if (!document.is_object() || !document.contains("format") || document["format"] != kFormat.toStdString()) {
    lecture.erreur = QStringLiteral("Ce fichier n'est pas un fichier d'échange de Quelvane (champ « format »). "
                                    "Rien n'a été écrit.");
    return lecture;
  }
  if (!document.contains("version") || !document["version"].is_number_integer()) {
    lecture.erreur = message(document, {}, QStringLiteral("la version du format manque ou n'est pas un entier"),
                             QStringLiteral("version"));
    return lecture;
  }
  if (document["version"].get<long long>() > kVersion) {
    lecture.erreur = QStringLiteral("Ce fichier a été fait par une version plus récente de Quelvane (format %1 ; "
                                    "celle-ci lit le format %2) : mettez le programme à jour pour l'importer. "
                                    "Rien n'a été écrit.")
                         .arg(document["version"].get<long long>())
                         .arg(kVersion);
    return lecture;
  }
  data::avancer(progression, 1, 4, QStringLiteral("Vérification du fichier"));
  // Le schéma et la lecture des fiches ne font que lire le document : la vérification tourne sur un
  // autre fil pendant que les fiches se lisent. Sa faute passe avant toute autre, comme si elle était
  // venue d'abord ; rien ne sort d'ici avant qu'elle ait fini.
  const Json& lu = document;
  auto verification = std::async(std::launch::async, [&lu] { return fauteDuSchema(lu); });
  Contenu contenu;
  QString fauteFiches;
  bool informe = false;
  try {
    data::avancer(progression, 2, 4, QStringLiteral("Lecture des fiches"));
    fauteFiches = lireFiches(lu, contenu);
  } catch (const Informe&) {
    informe = true;
  } catch (const Json::exception&) {
    informe = true;
  } catch (...) {
    verification.wait();
    throw;
  }
  if (QString faute = verification.get(); !faute.isEmpty()) {
    lecture.erreur = std::move(faute);
    return lecture;
  }
  if (informe) {
    // Le schéma a admis ce que la lecture refuse : le fichier n'est pas lu plutôt que lu à moitié.
    lecture.erreur = message(document, {}, QStringLiteral("sa forme n'est pas celle du format"));
    return lecture;
  }
  if (!fauteFiches.isEmpty()) {
    lecture.erreur = std::move(fauteFiches);
    return lecture;
  }
  lecture.erreur = lireProfils(document, contenu);
  if (!lecture.erreur.isEmpty()) return lecture;
  data::avancer(progression, 4, 4, QString());
  lecture.contenu = std::move(contenu);
  if (lecture.contenu->fiches.size() >= 256)
    lecture.menage = std::async(std::launch::async, [defait = std::move(document)]() mutable { defait = Json(); }).share();
  return lecture;
}

// ─── CSV ────────────────────────────────────────────────────────────────────────────────────────

namespace {

// Les lignes d'un CSV : champs entre guillemets (guillemets doublés, retours à la ligne permis) ou nus.
QList<QStringList> lignesCsv(const QString& texte, QChar separateur) {
  QList<QStringList> lignes;
  QStringList ligne;
  QString champ;
  bool entreGuillemets = false, champCite = false;
  const auto finirChamp = [&] {
    ligne << champ;
    champ.clear();
    champCite = false;
  };
  for (qsizetype i = 0; i < texte.size(); ++i) {
    const QChar c = texte[i];
    if (entreGuillemets) {
      if (c == u'"') {
        if (i + 1 < texte.size() && texte[i + 1] == u'"') {
          champ += u'"';
          ++i;
        } else {
          entreGuillemets = false;
        }
      } else {
        champ += c;
      }
    } else if (c == u'"' && champ.isEmpty() && !champCite) {
      entreGuillemets = champCite = true;
    } else if (c == separateur) {
      finirChamp();
    } else if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < texte.size() && texte[i + 1] == u'\n') ++i;
      finirChamp();
      if (!(ligne.size() == 1 && ligne[0].isEmpty())) lignes << ligne;
      ligne.clear();
    } else {
      champ += c;
    }
  }
  if (!champ.isEmpty() || !ligne.isEmpty()) {
    finirChamp();
    lignes << ligne;
  }
  return lignes;
}

// Un champ que l'export a protégé d'un tableur (apostrophe devant = + - @ tabulation ou retour) est
// rendu à son texte rangé.
QString texteRange(const QString& champ) {
  if (champ.size() >= 2 && champ[0] == u'\'') {
    const QChar c = champ[1];
    if (c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r') return champ.mid(1);
  }
  return champ;
}

// Les titres reconnus : ceux de l'export de la recherche, et les noms des champs des tables.
QString champDuTitre(const QString& titre) {
  static const QHash<QString, QString> titres{
      {QStringLiteral("écoles ou sphères"), QStringLiteral("*categorie")},
      {QStringLiteral("genre"), QStringLiteral("*genre")},
      {QStringLiteral("zone effets"), QStringLiteral("Zeffet")},
      {QStringLiteral("t.i."), QStringLiteral("TI")},
      {QStringLiteral("j.p."), QStringLiteral("JP")},
      {QStringLiteral("éléments"), QStringLiteral("Elts")},
      {QStringLiteral("réversible"), QStringLiteral("Révers")},
      {QStringLiteral("composantes matérielles"), QStringLiteral("Compo")},
      {QStringLiteral("livre/pages"), QStringLiteral("Réf")},
      {QStringLiteral("dieu"), QStringLiteral("Dieux")},
      {QStringLiteral("ecole"), QStringLiteral("*ecole")},
      {QStringLiteral("école"), QStringLiteral("*ecole")},
      {QStringLiteral("sphère"), QStringLiteral("*sphere")},
      {QStringLiteral("sphere"), QStringLiteral("*sphere")},
  };
  const QString plie = titre.trimmed().toLower();
  if (const auto it = titres.constFind(plie); it != titres.constEnd()) return *it;
  for (const QString& champ : champsDe(Sorte::Pretre))
    if (champ.toLower() == plie) return champ;
  return {};
}

}  // namespace

Lecture lireCsv(const QByteArray& octets) {
  Lecture lecture;
  QByteArray corps = octets;
  if (corps.startsWith("\xEF\xBB\xBF")) corps.remove(0, 3);
  const QString texte = QString::fromUtf8(corps);
  if (texte.toUtf8() != corps) {
    lecture.erreur = QStringLiteral("Le fichier CSV n'est pas écrit en UTF-8 : enregistrez-le en UTF-8 depuis le tableur. "
                                    "Rien n'a été écrit.");
    return lecture;
  }
  // Le séparateur : celui qui coupe la ligne des titres en plus de morceaux.
  const QString premiere = texte.section(u'\n', 0, 0);
  const QChar separateur = premiere.count(u';') >= premiere.count(u',') ? u';' : u',';
  const QList<QStringList> lignes = lignesCsv(texte, separateur);
  if (lignes.isEmpty()) {
    lecture.erreur = QStringLiteral("Le fichier CSV est vide. Rien n'a été écrit.");
    return lecture;
  }
  QStringList colonnes;
  for (const QString& titre : lignes[0]) colonnes << champDuTitre(texteRange(titre));
  if (!colonnes.contains(QStringLiteral("Sort"))) {
    lecture.erreur = QStringLiteral("Le fichier CSV n'a pas de colonne « Sort » dans sa première ligne : ce n'est pas "
                                    "une liste de sorts. Rien n'a été écrit.");
    return lecture;
  }
  const bool sphereSeule = colonnes.contains(QStringLiteral("*sphere")) && !colonnes.contains(QStringLiteral("*ecole"));
  Contenu contenu;
  QHash<QString, qsizetype> vues;
  for (qsizetype n = 1; n < lignes.size(); ++n) {
    const QStringList& ligne = lignes[n];
    const auto refus = [&](const QString& champ, const QString& raison) {
      lecture.erreur = QStringLiteral("Le fichier CSV ne peut pas être importé : ligne %1, champ « %2 » : %3. "
                                      "Rien n'a été écrit.")
                           .arg(n + 1)
                           .arg(champ, raison);
    };
    QHash<QString, QString> valeurs;
    for (qsizetype i = 0; i < colonnes.size() && i < ligne.size(); ++i)
      if (!colonnes[i].isEmpty()) valeurs.insert(colonnes[i], texteRange(ligne[i]));
    const QString genre = valeurs.value(QStringLiteral("*genre")).trimmed().toLower();
    const bool pretre = genre.isEmpty() ? sphereSeule : genre.startsWith(u'p');
    if (!genre.isEmpty() && !genre.startsWith(u'p') && !genre.startsWith(u'm')) {
      refus(QStringLiteral("Genre"), QStringLiteral("« Magicien » ou « Prêtre » attendu"));
      return lecture;
    }
    if (valeurs.value(QStringLiteral("Sort")).trimmed().isEmpty()) {
      refus(QStringLiteral("Sort"), QStringLiteral("le nom du sort manque"));
      return lecture;
    }
    QVariant niveau;
    const QString texteNiveau = valeurs.value(QStringLiteral("Niveau")).trimmed();
    if (!texteNiveau.isEmpty()) {
      static const QRegularExpression regle(QStringLiteral("^-?[0-9]{1,15}([,.][0-9]{1,15})?$"));
      if (!regle.match(texteNiveau).hasMatch()) {
        refus(QStringLiteral("Niveau"), QStringLiteral("« ") + texteNiveau + QStringLiteral(" » n'est pas un nombre"));
        return lecture;
      }
      niveau = data::nombreAuDebut(texteNiveau);
    }
    // Un sort de plusieurs écoles est une ligne par école dans la base, jointes par « , » à l'export.
    QString categories = valeurs.value(QStringLiteral("*categorie"));
    if (categories.isEmpty())
      categories = valeurs.value(pretre ? QStringLiteral("*sphere") : QStringLiteral("*ecole"));
    QStringList liste = categories.split(QStringLiteral(", "));
    const Sorte sorte = pretre ? Sorte::Pretre : Sorte::Mage;
    for (const QString& categorie : liste) {
      Fiche fiche{sorte, {}, {}, {}, {}};
      for (const QString& champ : champsDe(sorte)) {
        if (champ == u"Niveau")
          fiche.valeurs << niveau;
        else if (champ == u"Ecole" || champ == u"Sphère")
          fiche.valeurs << categorie.trimmed();
        else
          fiche.valeurs << valeurs.value(champ);
      }
      const QString cle = QString::number(static_cast<int>(sorte)) + cleNaturelle(fiche);
      if (vues.contains(cle)) {
        refus(QStringLiteral("Sort"), QStringLiteral("ce sort est déjà à la ligne %1").arg(vues.value(cle) + 1));
        return lecture;
      }
      vues.insert(cle, n);
      contenu.fiches.push_back(std::move(fiche));
    }
  }
  lecture.contenu = std::move(contenu);
  return lecture;
}

namespace interne {

QString messageFaute(const Json& document, const QStringList& parties, const QString& raison, const QString& champ) {
  return message(document, parties, raison, champ);
}

}  // namespace interne

}  // namespace quelvane::echange
