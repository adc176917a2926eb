#!/usr/bin/env python3
"""Dessine les symboles sacrés des divinités : assets/images/Symbôles/<NomDiv>.gif et Tsr.gif.

Les images sont faites ici, de formes simples tirées de la description du champ Symb de
assets/donnees/divinites.sql ; aucune image ne vient d'ailleurs. Une divinité dont le symbole
n'est pas connu (Symb vide) ou ne se dessine pas reçoit l'emblème neutre de Tsr.gif.

Le tracé est fait en Python (remplissage par lignes de balayage, sous-échantillonné), parce que
le moteur SVG interne d'ImageMagick rend mal les arcs, les transformations et les pointillés ;
/usr/bin/convert ne sert qu'à écrire le GIF (palette et couleur transparente).

Usage : python3 tools/dessiner_symboles.py [dossier de sortie]
"""

import math
import os
import sqlite3
import subprocess
import sys
import tempfile

RACINE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCHEMA = os.path.join(RACINE, "assets", "schema.sql")
DIVINITES = os.path.join(RACINE, "assets", "donnees", "divinites.sql")
SORTIE = os.path.join(RACINE, "assets", "images", "Symbôles")
CONVERT = "/usr/bin/convert"

TAILLE = 96
SOUS_LIGNES = 4  # sous-échantillons verticaux par pixel ; l'horizontale est calculée exactement

# Couleurs
CONTOUR = "#1c1c1c"
BLANC = "#f6f6f0"
NOIR = "#121212"
GRIS_CLAIR = "#a8adb3"
GRIS = "#777d84"
ARGENT = "#d5dae0"
ARGENT_F = "#8d969f"
OR = "#e9b824"
OR_F = "#a8780b"
ROUGE = "#cc2229"
SANG = "#8e0c12"
ORANGE = "#f08a1c"
JAUNE = "#f7dc3a"
BLEU = "#2f6fd0"
BLEU_CIEL = "#6fb2ee"
BLEU_PALE = "#cfe6ff"
VERT = "#2f8f3c"
VERT_CLAIR = "#63c455"
VIOLET = "#7a35a8"
POURPRE = "#4a1766"
ROSE = "#f2a0b4"
BRUN = "#7c4a22"
BRUN_CLAIR = "#b07a45"
PEAU = "#f0c9a2"
PEAU_DROW = "#3a2f4a"
AMBRE = "#f2a324"
FER = "#5d636b"
BRONZE = "#b5793a"


# ---------------------------------------------------------------- géométrie

def aire(p):
    return sum(p[i][0] * p[i - 1][1] - p[i - 1][0] * p[i][1] for i in range(len(p))) / -2.0


def positif(p):
    return p if aire(p) >= 0 else p[::-1]


def negatif(p):
    return p[::-1] if aire(p) >= 0 else p


def sans_doublons(pts, ferme):
    propres = []
    for p in pts:
        if not propres or math.dist(p, propres[-1]) > 1e-6:
            propres.append(p)
    if ferme and len(propres) > 1 and math.dist(propres[0], propres[-1]) <= 1e-6:
        propres.pop()
    return propres


def arc(cx, cy, rx, ry, a0, a1, n=None):
    """Points d'un arc d'ellipse, angles en degrés (sens horaire à l'écran quand a1 > a0)."""
    if n is None:
        n = max(6, int(abs(a1 - a0) / 360 * max(rx, ry) * 5))
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def bez2(p0, p1, p2, n=14):
    return [((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0],
             (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1])
            for t in (i / n for i in range(n + 1))]


def bez3(p0, p1, p2, p3, n=18):
    return [((1 - t) ** 3 * p0[0] + 3 * (1 - t) ** 2 * t * p1[0] + 3 * (1 - t) * t * t * p2[0] + t ** 3 * p3[0],
             (1 - t) ** 3 * p0[1] + 3 * (1 - t) ** 2 * t * p1[1] + 3 * (1 - t) * t * t * p2[1] + t ** 3 * p3[1])
            for t in (i / n for i in range(n + 1))]


def cercle_pts(cx, cy, r):
    return arc(cx, cy, r, r, 0, 360, max(16, int(r * 3)))[:-1]


def trait_polys(pts, e, ferme=False):
    """Polygones d'un trait d'épaisseur e le long de pts, bouts ronds ; orientés pour la règle non nulle."""
    pts = sans_doublons(pts, ferme)
    r = e / 2.0
    if len(pts) == 1:
        return [positif(cercle_pts(pts[0][0], pts[0][1], r))]

    def normale(a, b):
        dx, dy = b[0] - a[0], b[1] - a[1]
        lg = math.hypot(dx, dy)
        return (-dy / lg, dx / lg)

    def decale(signe):
        n = len(pts)
        cote = []
        for i in range(n):
            if ferme or 0 < i < n - 1:
                n1 = normale(pts[i - 1], pts[i])
                n2 = normale(pts[i], pts[(i + 1) % n])
                mx, my = n1[0] + n2[0], n1[1] + n2[1]
                lg = math.hypot(mx, my)
                if lg < 1e-6:
                    mx, my, cos = n1[0], n1[1], 1.0
                else:
                    mx, my = mx / lg, my / lg
                    cos = mx * n1[0] + my * n1[1]
                d = r / max(cos, 0.5)  # onglet limité : un angle aigu est un peu aminci
            else:
                mx, my = normale(pts[0], pts[1]) if i == 0 else normale(pts[-2], pts[-1])
                d = r
            cote.append((pts[i][0] + signe * mx * d, pts[i][1] + signe * my * d))
        return cote

    gauche, droite = decale(1), decale(-1)
    if ferme:
        a, b = gauche, droite
        if abs(aire(a)) < abs(aire(b)):
            a, b = b, a
        return [positif(a), negatif(b)]
    n0 = normale(pts[0], pts[1])
    n1 = normale(pts[-2], pts[-1])
    a_fin = math.degrees(math.atan2(n1[1], n1[0]))
    a_deb = math.degrees(math.atan2(-n0[1], -n0[0]))
    fin = arc(pts[-1][0], pts[-1][1], r, r, a_fin, a_fin - 180, 8)
    debut = arc(pts[0][0], pts[0][1], r, r, a_deb, a_deb - 180, 8)
    return [positif(gauche + fin + droite[::-1] + debut)]


# Primitives : ("P", points) polygone plein ; ("T", points, épaisseur, fermé) trait.

def P(pts):
    return [("P", list(pts))]


def T(pts, e, ferme=False):
    return [("T", list(pts), e, ferme)]


def C(cx, cy, r):
    return P(cercle_pts(cx, cy, r))


def E(cx, cy, rx, ry, rot=0):
    return tourne(P(arc(cx, cy, rx, ry, 0, 360, max(20, int(max(rx, ry) * 3)))[:-1]), rot, cx, cy)


def R(x, y, w, h, r=0):
    if r <= 0:
        return P([(x, y), (x + w, y), (x + w, y + h), (x, y + h)])
    r = min(r, w / 2, h / 2)
    return P(arc(x + w - r, y + r, r, r, -90, 0, 6) + arc(x + w - r, y + h - r, r, r, 0, 90, 6)
             + arc(x + r, y + h - r, r, r, 90, 180, 6) + arc(x + r, y + r, r, r, 180, 270, 6))


def anneau(cx, cy, r, e):
    return T(cercle_pts(cx, cy, r), e, True)


def etoile_pts(cx, cy, n, r_ext, r_int, rot=-90):
    return [(cx + (r_ext if i % 2 == 0 else r_int) * math.cos(math.radians(rot + i * 180 / n)),
             cy + (r_ext if i % 2 == 0 else r_int) * math.sin(math.radians(rot + i * 180 / n)))
            for i in range(2 * n)]


def etoile(cx, cy, n, r_ext, r_int, rot=-90):
    return P(etoile_pts(cx, cy, n, r_ext, r_int, rot))


def transforme(prims, f, s=1.0):
    sortie = []
    for pr in prims:
        if pr[0] == "P":
            sortie.append(("P", [f(p) for p in pr[1]]))
        else:
            sortie.append(("T", [f(p) for p in pr[1]], pr[2] * s, pr[3]))
    return sortie


def tourne(prims, deg, cx=48, cy=48):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return transforme(prims, lambda p: (cx + (p[0] - cx) * c - (p[1] - cy) * s, cy + (p[0] - cx) * s + (p[1] - cy) * c))


def deplace(prims, dx, dy):
    return transforme(prims, lambda p: (p[0] + dx, p[1] + dy))


def echelle(prims, k, cx=48, cy=48):
    return transforme(prims, lambda p: (cx + (p[0] - cx) * k, cy + (p[1] - cy) * k), k)


def miroir(prims, cx=48):
    return transforme(prims, lambda p: (2 * cx - p[0], p[1]))


def polygones(prims, halo=0.0):
    polys = []
    for pr in prims:
        if pr[0] == "P":
            pts = sans_doublons(pr[1], True)
            polys.append(positif(pts))
            if halo > 0:
                polys.extend(trait_polys(pts, 2 * halo, True))
        else:
            polys.extend(trait_polys(pr[1], pr[2] + 2 * halo, pr[3]))
    return polys


# ---------------------------------------------------------------- toile

def couleur(hexa):
    return tuple(int(hexa[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


class Toile:
    def __init__(self, nom=""):
        self.nom = nom  # un même dessin peut servir à plusieurs divinités, avec des variantes
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(TAILLE * TAILLE)]

    def remplir(self, polys, teinte, opacite=1.0):
        """Remplit l'union des polygones (règle non nulle) avec anticrénelage."""
        rgb = couleur(teinte)
        seaux = {}
        for poly in polys:
            n = len(poly)
            for i in range(n):
                (x0, y0), (x1, y1) = poly[i - 1], poly[i]
                if y0 == y1:
                    continue
                sens = 1 if y1 > y0 else -1
                if y0 > y1:
                    x0, y0, x1, y1 = x1, y1, x0, y0
                k0 = max(0, math.ceil(y0 * SOUS_LIGNES - 0.5))
                k1 = min(TAILLE * SOUS_LIGNES - 1, math.ceil(y1 * SOUS_LIGNES - 0.5) - 1)
                pente = (x1 - x0) / (y1 - y0)
                for k in range(k0, k1 + 1):
                    y = (k + 0.5) / SOUS_LIGNES
                    seaux.setdefault(k, []).append((x0 + (y - y0) * pente, sens))
        couverture = {}
        for k, croisements in seaux.items():
            croisements.sort()
            ligne = k // SOUS_LIGNES
            enroulement = 0
            debut = 0.0
            for x, sens in croisements:
                avant = enroulement
                enroulement += sens
                if avant == 0 and enroulement != 0:
                    debut = x
                elif avant != 0 and enroulement == 0:
                    a, b = max(debut, 0.0), min(x, float(TAILLE))
                    for colonne in range(int(a), min(int(math.ceil(b)), TAILLE)):
                        part = min(b, colonne + 1) - max(a, colonne)
                        if part > 0:
                            cle = ligne * TAILLE + colonne
                            couverture[cle] = couverture.get(cle, 0.0) + part / SOUS_LIGNES
        for cle, cov in couverture.items():
            alpha = min(cov, 1.0) * opacite
            if alpha <= 0:
                continue
            d = self.px[cle]
            a_sortie = alpha + d[3] * (1 - alpha)
            for c in range(3):
                d[c] = (rgb[c] * alpha + d[c] * d[3] * (1 - alpha)) / a_sortie
            d[3] = a_sortie

    def plein(self, prims, teinte, opacite=1.0):
        self.remplir(polygones(prims), teinte, opacite)

    def forme(self, prims, teinte, bord=CONTOUR, ep=1.6):
        """La forme et, dessous, un liseré qui la détache sur fond clair comme sur fond noir."""
        if bord:
            self.remplir(polygones(prims, ep), bord)
        self.remplir(polygones(prims), teinte)

    def pam(self):
        entete = ("P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" % (TAILLE, TAILLE)).encode()
        return entete + bytes(min(255, max(0, round(v * 255))) for p in self.px for v in p)


def ecrire_gif(toile, chemin):
    with tempfile.NamedTemporaryFile(suffix=".pam", delete=False) as f:
        f.write(toile.pam())
        provisoire = f.name
    try:
        # Le GIF n'a qu'une couleur transparente : l'alpha est tranché à mi-hauteur.
        subprocess.run([CONVERT, "pam:" + provisoire, "-channel", "A", "-threshold", "50%", "+channel",
                        "-strip", "gif:" + chemin], check=True)
    finally:
        os.unlink(provisoire)


# ---------------------------------------------------------------- motifs réutilisés

def oeil(t, cx, cy, w, h, iris, pupille=NOIR, blanc=BLANC, bord=CONTOUR, cils=False):
    paupiere = bez2((cx - w / 2, cy), (cx, cy - h), (cx + w / 2, cy)) + bez2((cx + w / 2, cy), (cx, cy + h), (cx - w / 2, cy))[1:]
    t.forme(P(paupiere), blanc, bord)
    r = h * 0.42
    t.plein(C(cx, cy, r), iris)
    t.plein(C(cx, cy, r * 0.45), pupille)
    t.plein(C(cx - r * 0.3, cy - r * 0.35, r * 0.18), BLANC)
    if cils:
        for i in range(5):
            a = math.radians(-150 + i * 30)
            x0, y0 = cx + w * 0.42 * math.cos(a), cy - h * 0.45 + h * 0.5 * (1 + math.sin(a)) * 0.5 - h * 0.1
            t.plein(T([(x0, y0), (x0 + 4 * math.cos(a), y0 + 4 * math.sin(a) - 1)], 1.6), bord)


def crane(t, cx, cy, s, machoire=True, os_=BLANC, bord=CONTOUR):
    formes = C(cx, cy - 4 * s, 14 * s) + R(cx - 8 * s, cy + 2 * s, 16 * s, 9 * s if machoire else 6 * s, 3 * s)
    t.forme(formes, os_, bord)
    t.plein(E(cx - 5.5 * s, cy - 2 * s, 4 * s, 4.5 * s), CONTOUR)
    t.plein(E(cx + 5.5 * s, cy - 2 * s, 4 * s, 4.5 * s), CONTOUR)
    t.plein(P([(cx, cy + 2 * s), (cx - 2.2 * s, cy + 6 * s), (cx + 2.2 * s, cy + 6 * s)]), CONTOUR)
    if machoire:
        for i in (-1, 0, 1):
            t.plein(T([(cx + i * 3.2 * s, cy + 8 * s), (cx + i * 3.2 * s, cy + 11 * s)], 1.2 * s), CONTOUR)


def goutte(cx, cy, r, angle=0):
    """Larme dont la pointe regarde vers le haut quand angle = 0."""
    pts = arc(cx, cy, r, r, -30, 210, 16) + [(cx, cy - r * 2.3)]
    return tourne(P(pts), angle, cx, cy)


def main_droite(pose="ecartee"):
    """Main droite levée, paume vers nous (le pouce à droite de l'image), poignet en bas."""
    if pose == "serree":
        forme = R(31, 14, 32, 46, 9) + R(31, 40, 32, 36, 8)
        pouce = tourne(R(58, 40, 9, 24, 4.5), -12, 62, 60)
        return forme + pouce
    if pose == "index":
        forme = R(31, 40, 32, 36, 8) + R(54, 10, 9, 40, 4.5) + R(31, 34, 24, 16, 7)
        pouce = tourne(R(44, 50, 22, 9, 4.5), -10, 55, 54)
        return forme + pouce
    hauts = (27, 18, 15, 19)
    doigts = []
    for i, haut in enumerate(hauts):
        x = 30.5 + i * 8.2
        doigts += R(x, haut, 7.6, 52 - haut, 3.8)
    paume = R(30, 42, 34, 34, 8)
    pouce = tourne(R(60, 40, 9, 26, 4.5), 35, 64, 62)
    return doigts + paume + pouce


def gantelet(t, gauche, teinte, bord=CONTOUR):
    forme = main_droite() + P([(33, 72), (61, 72), (67, 90), (27, 90)])
    if gauche:
        forme = miroir(forme)
    t.forme(forme, teinte, bord)
    for y in (30, 38):
        ligne = [(30, y + 4), (62, y)]
        t.plein(miroir(T(ligne, 1.0)) if gauche else T(ligne, 1.0), GRIS)
    t.plein(T([(31, 72), (63, 72)], 1.4), GRIS)


def piece(t, teinte=OR, fonce=OR_F, r=38):
    t.forme(C(48, 48, r), teinte)
    t.plein(anneau(48, 48, r - 5, 2.2), fonce)


def flamme_pts(cx, base, h, w):
    return (bez3((cx, base), (cx - w, base - h * 0.2), (cx - w * 0.3, base - h * 0.6), (cx, base - h))
            + bez3((cx, base - h), (cx + w * 0.2, base - h * 0.55), (cx + w, base - h * 0.25), (cx, base))[1:])


def epee(longueur, largeur, cx=48, pointe=8):
    """Épée pointe en haut : (lame, garde, poignée, pommeau)."""
    bas = pointe + longueur
    lame = P([(cx, pointe), (cx + largeur / 2, pointe + largeur), (cx + largeur / 2, bas),
              (cx - largeur / 2, bas), (cx - largeur / 2, pointe + largeur)])
    garde = R(cx - largeur * 2.2, bas, largeur * 4.4, 4, 2)
    poignee = R(cx - 2, bas + 4, 4, 12)
    pommeau = C(cx, bas + 18, 3.2)
    return lame, garde, poignee, pommeau


def dessiner_epee(t, longueur, largeur, cx=48, pointe=8, lame_c=ARGENT, garde_c=OR):
    lame, garde, poignee, pommeau = epee(longueur, largeur, cx, pointe)
    t.forme(poignee + pommeau + garde, garde_c)
    t.forme(lame, lame_c)
    t.plein(T([(cx, pointe + largeur + 2), (cx, pointe + longueur - 2)], 1.0), ARGENT_F)


# ---------------------------------------------------------------- symboles

DESSINS = {}


def dessin(*noms):
    def enregistre(fonction):
        for nom in noms:
            DESSINS[nom] = fonction
        return fonction
    return enregistre


def embleme_neutre(t):
    """Écu uni à bordure claire : « symbole non connu », sans marque de personne."""
    ecu = P([(20, 14), (76, 14)] + bez2((76, 14), (78, 62), (48, 88))[1:] + bez2((48, 88), (18, 62), (20, 14))[1:])
    t.forme(ecu, GRIS)
    t.plein(echelle(ecu, 0.78, 48, 44), "#5c6168")
    t.plein(P([(48, 30), (58, 46), (48, 62), (38, 46)]), GRIS_CLAIR)


@dessin("Akadi")
def akadi(t):
    t.forme(C(48, 48, 40), BLEU)
    nuage = C(34, 54, 11) + C(48, 44, 15) + C(63, 53, 11) + R(26, 50, 46, 16, 8)
    t.forme(nuage, BLANC, GRIS)


@dessin("Auril")
def auril(t):
    branches = []
    for i in range(6):
        a = math.radians(-90 + i * 60)
        def pt(d, decal=0.0):
            return (48 + d * math.cos(a) + decal * -math.sin(a), 48 + d * math.sin(a) + decal * math.cos(a))
        branches += T([pt(0), pt(40)], 5)
        for d, l in ((20, 10), (31, 7)):
            branches += T([pt(d - 2, 0), pt(d + l * 0.7, l)], 3.4) + T([pt(d - 2, 0), pt(d + l * 0.7, -l)], 3.4)
    t.forme(branches, BLANC, "#3f6f9e", 1.8)
    t.forme(etoile(48, 48, 6, 8, 4), BLEU_PALE, "#3f6f9e", 1.2)


@dessin("Azuth")
def azuth(t):
    main = miroir(main_droite("index"))
    t.remplir(polygones(main, 6.0), BLEU)
    t.remplir(polygones(main, 3.5), BLEU_CIEL)
    t.forme(main, PEAU)


@dessin("Baine")
def baine(t):
    t.forme(main_droite("serree"), NOIR, GRIS_CLAIR, 2.0)
    for x in (39, 47, 55):
        t.plein(T([(x, 16), (x, 40)], 1.2), "#3a3a3a")


@dessin("Beshaba")
def beshaba(t):
    t.forme(R(8, 8, 80, 80, 10), ROUGE)
    bois = []
    for s in (1, -1):
        tronc = [(48 + s * 4, 80), (48 + s * 10, 60), (48 + s * 20, 40), (48 + s * 26, 18)]
        bois += T(tronc, 5)
        bois += T([(48 + s * 13, 55), (48 + s * 30, 50)], 4)
        bois += T([(48 + s * 19, 42), (48 + s * 36, 32)], 4)
        bois += T([(48 + s * 23, 29), (48 + s * 16, 14)], 3.5)
    t.forme(bois, NOIR, "#e8a0a0", 1.2)


@dessin("Bhaal")
def bhaal(t):
    for i in range(12):
        a = i * 30
        x, y = 48 + 36 * math.cos(math.radians(a)), 48 + 36 * math.sin(math.radians(a))
        t.forme(goutte(x, y, 4.2, a), SANG, CONTOUR, 1.0)
    crane(t, 48, 48, 1.25)


@dessin("Chauntéa")
def chauntea(t):
    for i in range(16):
        a = i * 22.5
        epi = tourne(E(48, 16, 4.5, 11), a)
        t.forme(epi, OR, OR_F, 1.2)
    t.forme(C(48, 48, 20), "#de3a44", SANG)
    t.plein(T(arc(48, 48, 14, 14, 20, 330), 2.0), SANG)
    t.plein(T(arc(48, 48, 8, 8, 0, 300), 2.0), SANG)
    t.plein(T(arc(48, 48, 4, 4, 90, 400), 1.6), SANG)


@dessin("Chevalier Rouge")
def chevalier_rouge(t):
    cavalier = P([(30, 84), (66, 84), (64, 74), (58, 70)] + bez2((58, 70), (68, 48), (62, 30))[1:]
                 + bez2((62, 30), (56, 14), (40, 12))[1:] + [(36, 6), (32, 14)]
                 + bez2((32, 14), (20, 26), (16, 42))[1:] + [(20, 48), (30, 46), (38, 40), (42, 46)]
                 + bez2((42, 46), (30, 58), (34, 70))[1:] + [(30, 74)])
    t.forme(cavalier, ROUGE)
    t.forme(R(26, 82, 44, 8, 3), ROUGE)
    t.forme(etoile(40, 26, 5, 6, 2.6), JAUNE, CONTOUR, 1.0)


@dessin("Cyric")
def cyric(t):
    t.forme(etoile(48, 48, 16, 44, 26, -90), POURPRE)
    t.plein(C(48, 48, 25), NOIR)
    crane(t, 48, 50, 1.2, machoire=False)


@dessin("Deneir")
def deneir(t):
    oeil(t, 48, 70, 60, 30, BLEU)
    t.forme(R(41, 22, 14, 34, 2), BLANC)
    t.plein(T([(48, 22), (48, 16)], 1.4), CONTOUR)
    t.forme(P(flamme_pts(48, 18, 16, 7)), ORANGE, CONTOUR, 1.2)
    t.plein(P(flamme_pts(48, 17, 8, 3.5)), JAUNE)


@dessin("Eldath")
def eldath(t):
    t.forme(R(14, 14, 68, 14, 5), GRIS)
    t.forme(E(48, 74, 40, 14), BLEU)
    t.plein(E(48, 72, 32, 9), BLEU_CIEL)
    t.forme(R(28, 24, 40, 52, 2), BLEU_CIEL, BLEU, 1.4)
    for x in (34, 42, 50, 58):
        t.plein(T([(x, 26), (x + 1, 66)], 1.8), BLANC)
    for x in (32, 48, 64):
        t.plein(T(arc(x, 74, 6, 2.5, 180, 360), 1.4), BLANC)


@dessin("Gond")
def gond(t):
    dents = []
    for i in range(12):
        a = i * 30
        dents += tourne(R(43, 4, 10, 14, 1.5), a)
    t.forme(dents + C(48, 48, 36), BRONZE)
    t.plein(C(48, 48, 24), CONTOUR)
    t.plein(C(48, 48, 22.5), "#e6d3b0")
    t.forme(T([(48, 26), (48, 70)], 6) + T([(26, 48), (70, 48)], 6) + C(48, 48, 7), BRONZE)


@dessin("Grumbar")
def grumbar(t):
    t.forme(P([(4, 84), (34, 22), (46, 40), (60, 14), (92, 84)]), BRUN_CLAIR)
    t.plein(P([(60, 14), (68, 30), (62, 28), (56, 34), (52, 30)]), BLANC)
    t.plein(P([(34, 22), (40, 34), (34, 32), (30, 36), (29, 32)]), BLANC)


@dessin("Heaume")
def heaume(t):
    gantelet(t, True, ARGENT)
    oeil(t, 47, 58, 26, 14, BLEU)


@dessin("Hoar")
def hoar(t):
    piece(t)
    tete = P(bez3((48, 20), (70, 20), (74, 52), (60, 58)) + [(66, 62), (56, 64), (56, 76), (40, 76), (40, 64),
                                                             (30, 62), (36, 58)] + bez3((36, 58), (22, 52), (26, 20), (48, 20))[1:])
    t.forme(tete, OR_F, OR_F, 0)
    t.plein(P([(64, 38), (74, 46), (64, 48)]), OR_F)
    t.plein(P([(32, 38), (22, 46), (32, 48)]), OR_F)
    t.plein(T([(48, 22), (48, 74)], 1.6), OR)
    t.plein(C(58, 38, 2.2), OR)
    t.plein(C(38, 38, 2.2), OR)


@dessin("Ilmater")
def ilmater(t):
    main = echelle(main_droite(), 0.78, 48, 76)
    t.forme(deplace(tourne(main, 16, 48, 80), 9, 0), BLANC)
    t.forme(deplace(tourne(miroir(main), -16, 48, 80), -9, 0), BLANC)
    t.forme(T([(24, 76), (72, 76)], 5) + T([(26, 84), (70, 70)], 4) + T([(26, 70), (70, 84)], 4), ROUGE, CONTOUR, 1.2)


@dessin("Istishia")
def istishia(t):
    vague = P([(6, 80)] + bez3((6, 80), (10, 50), (40, 22), (64, 26)) [1:]
              + bez3((64, 26), (84, 30), (88, 52), (70, 56))[1:]
              + bez3((70, 56), (58, 58), (56, 44), (66, 42))[1:]
              + bez3((66, 42), (58, 50), (44, 58), (50, 80))[1:] + [(90, 80), (90, 88), (6, 88)])
    t.forme(vague, BLEU)
    t.plein(T(bez3((14, 76), (20, 52), (42, 32), (62, 32)), 2.2), BLEU_CIEL)


@dessin("Kelemvor")
def kelemvor(t):
    t.forme(T([(44, 92), (46, 44)], 4.5) + T([(52, 92), (51, 44)], 3.5) + E(48, 42, 8, 6), BLANC)
    for x, h in ((40, 30), (45, 26), (50, 26), (55, 30)):
        t.forme(T([(x + 1, 40), (x, h)], 3), BLANC, CONTOUR, 1.2)
    t.forme(T([(48, 12), (48, 36)], 3) + T([(14, 18), (82, 18)], 3.5), OR)
    for x in (20, 76):
        t.plein(T([(x - 8, 40), (x - 2, 20), (x, 18), (x + 2, 20), (x + 8, 40)], 1.2), OR_F)
        t.forme(P(arc(x, 40, 11, 6, 0, 180)), OR)
    t.forme(C(48, 13, 3.5), OR)


@dessin("Kossuth")
def kossuth(t):
    t.forme(P(flamme_pts(40, 90, 82, 28)), ROUGE)
    t.forme(miroir(P(flamme_pts(40, 90, 70, 26))), ORANGE)
    t.plein(P(flamme_pts(48, 88, 30, 9)), JAUNE)


@dessin("Lathandre")
def lathandre(t):
    t.forme(C(48, 48, 40), "#e86f8a")
    t.plein(C(48, 48, 33), ROSE)
    t.plein(C(44, 44, 20), "#f8c4d0")


@dessin("Leira")
def leira(t):
    triangle = P([(8, 14), (88, 14), (48, 86)])
    t.forme(triangle, "#b9c2cc")
    spirale = [(48 + (2 + a * 3.1) * math.cos(a), 38 + (2 + a * 2.6) * math.sin(a)) for a in
               (i * 0.25 for i in range(0, 36))]
    t.plein(T(spirale, 3.2), BLANC)
    t.plein(T(spirale, 1.2), GRIS)


@dessin("Lliira")
def lliira(t):
    for (x, y), c in (((48, 22), ORANGE), ((24, 66), JAUNE), ((72, 66), ROUGE)):
        t.forme(etoile(x, y, 6, 20, 10), c)


@dessin("Loviatar")
def loviatar(t):
    for i in range(9):
        a = math.radians(-150 + i * 15)
        bout = (48 + 78 * math.cos(a) * 0.55, 72 + 78 * math.sin(a) * 0.85)
        brin = bez2((48, 70), (48 + (bout[0] - 48) * 0.4, 40), bout, 10)
        t.forme(T(brin, 2.2), BRUN, CONTOUR, 0.8)
        for k in (4, 7, 10):
            x, y = brin[k]
            t.plein(P([(x - 2.6, y + 1), (x + 2.6, y + 1), (x, y - 3)]), ARGENT)
    t.forme(R(43, 68, 10, 24, 3), BRUN_CLAIR)


@dessin("Mailikki")
def mailikki(t):
    tete = P([(66, 88), (74, 60)] + bez2((74, 60), (76, 36), (62, 28))[1:] + [(66, 16), (56, 26)]
             + bez2((56, 26), (40, 24), (30, 40))[1:] + bez2((30, 40), (18, 54), (14, 62))[1:]
             + bez2((14, 62), (14, 72), (26, 70))[1:] + [(38, 64), (46, 62)]
             + bez2((46, 62), (42, 76), (36, 88))[1:])
    t.forme(tete, BLANC)
    t.forme(P([(36, 30), (44, 27), (12, 4)]), OR, OR_F, 1.2)
    t.plein(T([(70, 38), (78, 50), (74, 64), (82, 76)], 3.5), "#e8e8e0")
    t.plein(E(42, 42, 4, 3), BLEU)
    t.plein(C(42, 42, 1.6), NOIR)
    t.plein(C(20, 64, 1.6), CONTOUR)


@dessin("Malar")
def malar(t):
    for x, y, a in ((22, 34, -30), (38, 20, -10), (58, 20, 10), (74, 34, 30)):
        griffe = tourne(P([(x - 4, y), (x + 4, y)] + bez2((x + 4, y), (x + 2, y - 12), (x - 2, y - 20))[1:]), a, x, y)
        t.forme(griffe, SANG, CONTOUR, 1.2)
        t.forme(E(x, y + 10, 8, 10, a), BRUN)
    t.forme(P([(28, 58)] + bez3((28, 58), (30, 40), (66, 40), (68, 58))[1:] + bez3((68, 58), (72, 82), (24, 82), (28, 58))[1:]), BRUN)


@dessin("Masque", "Vhaeraun")
def masque(t):
    forme = P([(6, 38)] + bez2((6, 38), (48, 22), (90, 38))[1:] + bez2((90, 38), (88, 62), (64, 64))[1:]
              + bez2((64, 64), (52, 60), (48, 52))[1:] + bez2((48, 52), (44, 60), (32, 64))[1:]
              + bez2((32, 64), (8, 62), (6, 38))[1:])
    t.forme(forme, NOIR, GRIS_CLAIR, 2.0)
    if t.nom == "Masque":
        t.plein(T(bez2((10, 40), (48, 26), (86, 40)), 2.4), SANG)
        t.plein(T(bez2((12, 52), (28, 62), (40, 58)), 1.6), SANG)
        t.plein(T(bez2((84, 52), (68, 62), (56, 58)), 1.6), SANG)
        oeil_c = "#000000"
    else:
        oeil_c = BLEU
    for cx in (30, 66):
        t.forme(E(cx, 46, 9, 5.5), oeil_c, GRIS, 1.0)


@dessin("Milil")
def milil(t):
    cadre = T([(28, 86), (26, 50)] + bez2((26, 50), (24, 14), (48, 12))[1:] + bez2((48, 12), (72, 12), (74, 30))[1:], 6)
    t.forme(cadre + T([(28, 86), (74, 30)], 5), ARGENT)
    for i in range(5):
        x = 34 + i * 8
        t.plein(T([(x, 78 - i * 9.5 + 2), (x, 18 + (i == 0) * 6)], 1.2), OR)
    for x, y, a in ((22, 30, -40), (22, 56, -20), (30, 84, 30), (62, 10, 60), (78, 26, 100)):
        t.forme(E(x, y, 3.6, 7, a), ARGENT, ARGENT_F, 1.0)


@dessin("Myrkul")
def myrkul(t):
    t.forme(C(48, 48, 42), NOIR, GRIS_CLAIR, 2.0)
    crane(t, 48, 46, 1.6)


@dessin("Mystra")
def mystra(t):
    for i in range(3):
        a = -90 + (i - 1) * 40
        bout = (48 + 40 * math.cos(math.radians(a)), 50 + 40 * math.sin(math.radians(a)))
        t.plein(T(bez2((48, 50), (48 + (i - 1) * 16, 36), bout), 6), "#e2464d", 0.85)
    t.plein(T(bez2((48, 50), (30, 66), (40, 84)), 5), "#e2464d", 0.85)
    t.plein(T(bez2((48, 50), (66, 66), (56, 84)), 5), "#e2464d", 0.85)
    for i in range(7):
        a = math.radians(-90 + i * 360 / 7)
        t.forme(etoile(48 + 34 * math.cos(a), 50 + 34 * math.sin(a), 5, 10, 4.2), BLEU_PALE, "#3456a0", 1.4)


@dessin("Oghma")
def oghma(t):
    t.forme(R(22, 20, 52, 56, 2), "#f2e6c4", BRUN)
    t.forme(E(48, 20, 30, 6), "#e3d2a4", BRUN, 1.6)
    t.forme(E(48, 76, 30, 6), "#e3d2a4", BRUN, 1.6)
    t.plein(E(48, 20, 26, 2.2), "#c9b27a")
    t.plein(E(48, 76, 26, 2.2), "#c9b27a")


@dessin("Savras")
def savras(t):
    t.forme(P([(30, 88), (66, 88), (58, 74), (38, 74)]), OR)
    t.forme(C(48, 42, 34), "#bfe3f5", "#3d6c8a", 1.8)
    for x, y, w in ((36, 30, 14), (60, 32, 12), (48, 48, 18), (32, 54, 10), (64, 56, 11)):
        oeil(t, x, y, w, w * 0.55, VIOLET, bord="#3d6c8a")
    t.plein(E(34, 22, 6, 3, -30), BLANC)


@dessin("Séluné")
def selune(t):
    for i in range(7):
        a = math.radians(-90 + i * 360 / 7)
        t.forme(etoile(48 + 38 * math.cos(a), 50 + 36 * math.sin(a), 5, 8, 3.4), ARGENT, ARGENT_F, 1.4)
    oeil(t, 34, 50, 22, 13, BLEU, cils=True)
    oeil(t, 62, 50, 22, 13, BLEU, cils=True)


@dessin("Shar")
def shar(t):
    t.forme(C(48, 48, 42), POURPRE, GRIS, 1.2)
    t.plein(C(48, 48, 33), NOIR)


@dessin("Shiallia", "Segojan Earthcaller", "Dumathoin")
def gland_ou_gemme(t):
    if t.nom == "Shiallia":
        t.forme(E(48, 60, 20, 26), OR)
        t.plein(E(42, 56, 5, 12, 10), "#f8dd6e")
        t.forme(R(24, 26, 48, 16, 8), OR_F)
        t.plein(T([(30, 34), (66, 34)], 1.2), "#7c5508")
        t.forme(T([(48, 26), (52, 12)], 4), BRUN)
        return
    facettes = [(48, 10), (78, 34), (48, 88), (18, 34)]
    if t.nom == "Segojan Earthcaller":
        for i in range(12):
            a = math.radians(i * 30)
            t.plein(T([(48 + 30 * math.cos(a), 48 + 30 * math.sin(a)), (48 + 44 * math.cos(a), 48 + 44 * math.sin(a))], 2.6), JAUNE)
        facettes = [(48, 18), (70, 38), (48, 80), (26, 38)]
        teinte, clair = VERT_CLAIR, "#c8f2b8"
    else:
        teinte, clair = BLEU_CIEL, BLEU_PALE
    t.forme(P(facettes), teinte)
    haut, droite, bas, gauche = facettes
    table = [((haut[0] + gauche[0]) / 2, (haut[1] + gauche[1]) / 2 + 4), ((haut[0] + droite[0]) / 2, (haut[1] + droite[1]) / 2 + 4)]
    t.plein(P([haut, table[1], table[0]]), clair)
    for p in (gauche, droite):
        t.plein(T([p, table[0] if p == gauche else table[1]], 1.2), CONTOUR)
    t.plein(T([table[0], table[1]], 1.2), CONTOUR)
    t.plein(T([table[0], bas], 1.2), CONTOUR)
    t.plein(T([table[1], bas], 1.2), CONTOUR)


@dessin("Sunie")
def sunie(t):
    cheveux = P(bez3((48, 6), (12, 6), (6, 50), (14, 90)) + [(30, 80)] + bez2((30, 80), (48, 88), (66, 80))[1:]
                + [(82, 90)] + bez3((82, 90), (90, 50), (84, 6), (48, 6))[1:])
    t.forme(cheveux, "#c2391b")
    t.forme(E(48, 48, 20, 27), PEAU)
    t.plein(P(bez3((28, 40), (32, 14), (64, 14), (68, 40)) + bez2((68, 40), (50, 22), (28, 40))[1:]), "#c2391b")
    for x in (40, 56):
        t.plein(E(x, 46, 4, 2.4), BLANC)
        t.plein(C(x, 46, 1.8), VERT)
    t.plein(T([(35, 40), (44, 39)], 1.2), "#7a2a12")
    t.plein(T([(52, 39), (61, 40)], 1.2), "#7a2a12")
    t.plein(T([(48, 48), (46, 57), (49, 58)], 1.2), "#b98a68")
    t.plein(E(48, 65, 6, 2.6), "#cc2a40")


@dessin("Sylvanus")
def sylvanus(t):
    cote = [(48, 8), (56, 14), (54, 22), (66, 22), (64, 34), (76, 38), (68, 50), (76, 58), (62, 66), (58, 74), (50, 72)]
    feuille = P(cote + [(48, 76)] + [(96 - x, y) for x, y in reversed(cote)])
    t.forme(feuille, VERT)
    t.plein(T([(48, 14), (48, 90)], 2.4), "#1f5e28")
    for y, dx in ((28, 12), (44, 16), (60, 12)):
        t.plein(T([(48, y + 6), (48 + dx, y)], 1.4), "#1f5e28")
        t.plein(T([(48, y + 6), (48 - dx, y)], 1.4), "#1f5e28")


@dessin("Talona")
def talona(t):
    t.forme(P([(8, 84), (88, 84), (48, 12)]), VIOLET)
    for x, y in ((48, 42), (34, 68), (62, 68)):
        t.forme(goutte(x, y, 7, 180), AMBRE, CONTOUR, 1.0)


@dessin("Talos")
def talos(t):
    eclair = P([(48, 48), (56, 30), (50, 30), (58, 6), (62, 8), (58, 24), (66, 24), (52, 50)])
    for a in (0, 120, 240):
        t.forme(tourne(eclair, a, 48, 48), JAUNE, CONTOUR, 1.6)
    t.forme(C(48, 48, 5), BLANC)


@dessin("Tempus")
def tempus(t):
    ecu = P([(14, 8), (82, 8)] + bez2((82, 8), (84, 64), (48, 92))[1:] + bez2((48, 92), (12, 64), (14, 8))[1:])
    t.forme(ecu, SANG)
    for s in (1, -1):
        t.plein(P(flamme_pts(48 + s * 7, 60, 22, 7)), ORANGE)
        t.plein(P(flamme_pts(48 + s * 6, 40, 20, 6)), ORANGE)
        t.plein(P(flamme_pts(48 + s * 5, 24, 14, 5)), JAUNE)
    dessiner_epee(t, 52, 8, pointe=10, garde_c=ARGENT)


@dessin("Torm")
def torm(t):
    gantelet(t, False, BLANC)


@dessin("Tymora")
def tymora(t):
    t.forme(C(48, 48, 40), ARGENT, ARGENT_F)
    t.plein(C(48, 48, 34), "#e9edf1")
    t.plein(E(36, 34, 10, 5, -35), BLANC)


@dessin("Tyr")
def tyr(t):
    t.forme(R(44, 48, 8, 44, 2), BRUN_CLAIR)
    t.forme(R(28, 40, 40, 14, 3), FER, CONTOUR)
    t.forme(T([(48, 40), (48, 22)], 3) + T([(14, 22), (82, 22)], 3.5) + C(48, 20, 4), OR)
    for x in (22, 74):
        t.plein(T([(x - 8, 38), (x - 2, 24), (x, 22), (x + 2, 24), (x + 8, 38)], 1.2), OR_F)
        t.forme(P(arc(x, 38, 11, 6, 0, 180)), OR)


@dessin("Ubtao")
def ubtao(t):
    t.forme(R(6, 6, 84, 84, 4), "#d8c08a", BRUN)
    murs = [
        [(14, 14), (82, 14), (82, 82), (14, 82), (14, 22)],
        [(22, 22), (74, 22), (74, 74), (30, 74)],
        [(22, 30), (22, 74)],
        [(30, 30), (66, 30), (66, 66), (38, 66)],
        [(30, 38), (30, 66)],
        [(38, 38), (58, 38), (58, 58), (46, 58)],
        [(38, 46), (38, 58)],
        [(46, 46), (50, 46)],
    ]
    for m in murs:
        t.plein(T(m, 3.6), BRUN)


@dessin("Umberlie")
def umberlie(t):
    for s in (1, -1):
        vague = P([(48, 84)] + bez3((48, 84), (48 - s * 10, 54), (48 - s * 40, 66), (48 - s * 40, 38))[1:]
                  + bez3((48 - s * 40, 38), (48 - s * 40, 16), (48 - s * 16, 14), (48 - s * 18, 32))[1:]
                  + bez3((48 - s * 18, 32), (48 - s * 20, 40), (48 - s * 30, 36), (48 - s * 26, 28))[1:]
                  + bez3((48 - s * 26, 28), (48 - s * 32, 44), (48 - s * 6, 44), (48, 84))[1:])
        t.forme(vague, "#1f8f8a")
    t.plein(E(48, 86, 30, 5), "#1f8f8a")


@dessin("Waukeen", "Vergadain")
def piece_profil(t):
    piece(t)
    if t.nom == "Vergadain":
        for i in range(12):
            a = math.radians(i * 30)
            t.plein(C(48 + 24 * math.cos(a), 48 + 24 * math.sin(a), 2.2), OR_F)
        t.plein(C(48, 48, 8), OR_F)
        return
    profil = P([(58, 74), (58, 62), (44, 62), (44, 56), (38, 54), (40, 50), (36, 46), (40, 42)]
               + bez2((40, 42), (38, 24), (56, 22))[1:] + bez2((56, 22), (70, 26), (66, 50))[1:] + [(66, 74)])
    t.forme(profil, OR_F, OR_F, 0)
    t.plein(C(46, 40, 1.8), OR)


@dessin("Corellon Larethian")
def corellon(t):
    lune = P(arc(48, 48, 38, 38, -60, 240, 40) + arc(60, 40, 28, 30, 220, -40, 40)[1:])
    t.forme(lune, ARGENT, "#2c4f85")


@dessin("Aerdrie Faenya")
def aerdrie(t):
    nuage = C(30, 56, 16) + C(50, 42, 22) + C(70, 54, 16) + R(14, 52, 70, 22, 11)
    t.forme(nuage, BLANC, GRIS)
    oiseau = P(bez2((20, 40), (34, 26), (48, 40)) + bez2((48, 40), (62, 26), (76, 40))[1:]
               + bez2((76, 40), (62, 34), (48, 48))[1:] + bez2((48, 48), (34, 34), (20, 40))[1:])
    t.forme(oiseau, "#2b3a55", BLANC, 1.0)


@dessin("Deep Sashelas")
def deep_sashelas(t):
    corps = P(bez3((8, 60), (20, 30), (60, 22), (80, 40)) + [(90, 36), (84, 48)]
              + bez2((84, 48), (88, 56), (92, 62))[1:] + [(80, 56)]
              + bez3((80, 56), (60, 62), (40, 72), (24, 66))[1:] + [(16, 70), (14, 62)])
    t.forme(corps, "#5f87a8")
    t.forme(P([(44, 30), (52, 12), (58, 30)]), "#5f87a8")
    t.forme(P([(40, 62), (34, 80), (50, 66)]), "#5f87a8")
    t.plein(P(bez3((20, 62), (36, 64), (60, 58), (80, 52)) + [(82, 54)] + bez3((80, 56), (60, 62), (40, 72), (24, 66))[::-1]), "#c9dceb")
    t.plein(C(20, 54, 2.2), NOIR)


@dessin("Erevan Ilesere")
def erevan(t):
    rayons = [40, 18, 30, 12, 44, 16, 26, 12, 36, 20, 22, 10, 42, 14, 28, 12]
    pts = [(48 + r * math.cos(math.radians(-90 + i * 22.5 + (i % 3) * 4)),
            48 + r * math.sin(math.radians(-90 + i * 22.5 + (i % 3) * 4))) for i, r in enumerate(rayons)]
    t.forme(P(pts), VERT_CLAIR, "#1d5c2c")
    t.plein(C(48, 48, 6), JAUNE)


@dessin("Fenmarel Mestarine")
def fenmarel(t):
    t.forme(R(6, 30, 84, 36, 14), "#2d3b2b", GRIS)
    for cx, a in ((30, 10), (66, -10)):
        yeux = tourne(P(bez2((cx - 14, 48), (cx, 38), (cx + 14, 48)) + bez2((cx + 14, 48), (cx, 54), (cx - 14, 48))[1:]), a, cx, 48)
        t.forme(yeux, "#e8f2d8", NOIR, 1.0)
        t.plein(C(cx, 47, 4), VERT)
        t.plein(C(cx, 47, 1.8), NOIR)


@dessin("Hanali Celanil")
def hanali(t):
    coeur = P(bez3((48, 86), (10, 58), (4, 30), (26, 18)) + bez3((26, 18), (38, 12), (46, 22), (48, 30))[1:]
              + bez3((48, 30), (50, 22), (58, 12), (70, 18))[1:] + bez3((70, 18), (92, 30), (86, 58), (48, 86))[1:])
    t.forme(coeur, OR, OR_F)
    t.plein(E(32, 34, 7, 4, -40), "#f8e08a")


@dessin("Labelas Enoreth")
def labelas(t):
    for i in range(9):
        a = math.radians(180 + i * 22.5)
        t.plein(T([(48 + 28 * math.cos(a), 62 + 28 * math.sin(a)), (48 + 42 * math.cos(a), 62 + 42 * math.sin(a))], 3.6), ORANGE)
    t.forme(P(arc(48, 62, 24, 24, 180, 360, 30)), "#f26b21")
    t.forme(R(4, 62, 88, 5, 2), "#8a3b12")
    for y, w in ((72, 70), (80, 50), (87, 30)):
        t.plein(T([(48 - w / 2, y), (48 + w / 2, y)], 2.4), "#f26b21")


@dessin("Rillifane Rallathil")
def rillifane(t):
    t.forme(P([(40, 90), (43, 54), (30, 44), (44, 48), (48, 40), (52, 48), (66, 44), (53, 54), (56, 90)]), BRUN)
    couronne = C(48, 34, 22) + C(28, 40, 15) + C(68, 40, 15) + C(36, 20, 13) + C(60, 20, 13)
    t.forme(couronne, VERT)
    for x, y in ((38, 30), (56, 26), (30, 44), (64, 44), (48, 44)):
        t.plein(C(x, y, 3), VERT_CLAIR)


@dessin("Sehanine Moonbow")
def sehanine(t):
    t.forme(T(arc(48, 56, 38, 38, 190, 350, 30), 6), "#c9d6ef", "#52638c", 1.2)
    t.forme(C(48, 58, 24), ARGENT, "#52638c")
    t.plein(C(40, 52, 5), "#bcc3cc")
    t.plein(C(56, 64, 4), "#bcc3cc")


@dessin("Shevarash")
def shevarash(t):
    arriere = (T([(10, 38), (42, 38)], 3.5) + P([(8, 38), (18, 38), (12, 29), (3, 29)])
               + P([(8, 38), (18, 38), (12, 47), (3, 47)]))
    avant = T([(54, 34), (82, 24)], 3.5) + P([(78, 18), (94, 20), (82, 32)])
    t.forme(arriere + P([(40, 34), (45, 37), (41, 39), (44, 42), (40, 42)]), NOIR, GRIS_CLAIR, 1.2)
    t.forme(avant + P([(56, 30), (51, 35), (55, 36), (52, 40), (57, 38)]), NOIR, GRIS_CLAIR, 1.2)
    t.forme(goutte(48, 72, 12, 0), BLEU_CIEL, BLEU)


@dessin("Solonor Thelandira")
def solonor(t):
    fleche = T([(16, 80), (76, 20)], 4) + P([(70, 18), (90, 6), (78, 26)])
    t.forme(fleche, ARGENT)
    for d in (0, 8):
        t.forme(P([(16 + d, 80 - d), (8 + d, 72 - d), (6 + d, 84 - d)]) + P([(16 + d, 80 - d), (24 + d, 88 - d), (12 + d, 90 - d)]), VERT, CONTOUR, 1.0)


@dessin("Moradin")
def moradin(t):
    enclume = P([(14, 56), (70, 56), (86, 50), (82, 62), (68, 64), (62, 72), (70, 86), (26, 86), (34, 72), (28, 64), (14, 64)])
    t.forme(enclume, FER)
    t.forme(tourne(R(46, 10, 7, 40, 2), 35, 50, 30), BRUN_CLAIR)
    t.forme(tourne(R(30, 8, 34, 14, 2), 35, 50, 30), GRIS_CLAIR)


@dessin("Berronar Truesilver")
def berronar(t):
    t.forme(anneau(36, 48, 22, 8), ARGENT, ARGENT_F)
    t.forme(anneau(60, 48, 22, 8), ARGENT, ARGENT_F)
    t.plein(T(arc(36, 48, 22, 22, -40, 40, 8), 8), ARGENT)


@dessin("Clangeddin Silverbeard", "Arvoreen")
def armes_croisees(t):
    if t.nom == "Arvoreen":
        for a in (-38, 38):
            lame, garde, poignee, pommeau = epee(48, 7, 48, 10)
            t.forme(tourne(poignee + pommeau + garde, a, 48, 50), BRUN_CLAIR)
            t.forme(tourne(lame, a, 48, 50), ARGENT)
        return
    for s in (1, -1):
        manche = T([(48 - s * 34, 88), (48 + s * 26, 12)], 5)
        fer = P([(48 + s * 20, 22)] + bez2((48 + s * 20, 22), (48 + s * 40, 14), (48 + s * 44, 34))[1:]
                + bez2((48 + s * 44, 34), (48 + s * 30, 34), (48 + s * 28, 40))[1:])
        fer2 = P([(48 + s * 20, 22)] + bez2((48 + s * 20, 22), (48 + s * 18, 2), (48 + s * 36, 2))[1:]
                 + bez2((48 + s * 36, 2), (48 + s * 32, 14), (48 + s * 28, 16))[1:])
        t.forme(manche, BRUN_CLAIR)
        t.forme(fer + fer2, ARGENT)


@dessin("Dugmaren Brightmantle")
def dugmaren(t):
    for s in (1, -1):
        page = P([(48, 26)] + bez2((48, 26), (48 - s * 20, 16), (48 - s * 42, 22))[1:] + [(48 - s * 42, 76)]
                 + bez2((48 - s * 42, 76), (48 - s * 20, 70), (48, 80))[1:])
        t.forme(page, "#f4ecd4", BRUN)
        for k in range(5):
            y = 34 + k * 8
            t.plein(T([(48 - s * 8, y + 2), (48 - s * 34, y - 2)], 1.2), GRIS)
    t.plein(T([(48, 26), (48, 80)], 1.6), BRUN)


@dessin("Abbathor", "Baravar Cloakshadow")
def poignard(t):
    if t.nom == "Baravar Cloakshadow":
        cape = P([(48, 6)] + bez2((48, 6), (72, 8), (70, 30))[1:] + [(86, 90), (10, 90), (26, 30)]
                 + bez2((26, 30), (24, 8), (48, 6))[1:])
        t.forme(cape, "#3b4a6b")
        t.plein(E(48, 28, 12, 14), "#161b26")
    lame, garde, poignee, pommeau = epee(44, 9, 48, 12)
    if t.nom == "Abbathor":
        t.forme(poignee + pommeau + garde, OR)
        t.forme(lame, ARGENT)
        for x, c in ((38, ROUGE), (48, VERT), (58, BLEU)):
            t.forme(C(x, 58, 3), c, CONTOUR, 0.8)
        t.forme(C(48, 74, 3.4), ROUGE, CONTOUR, 0.8)
    else:
        t.forme(poignee + pommeau + garde, ARGENT_F)
        t.forme(lame, ARGENT)


@dessin("Garl Glittergold")
def garl(t):
    pepite = P([(22, 40), (34, 22), (52, 18), (70, 28), (80, 46), (74, 66), (56, 78), (34, 76), (18, 60)])
    t.forme(pepite, OR, OR_F)
    for pts in (((30, 34), (44, 28), (40, 44)), ((56, 30), (68, 40), (58, 46)), ((40, 56), (56, 58), (46, 68))):
        t.plein(P(pts), "#f8dc70")


@dessin("Baervan Wildwanderer")
def baervan(t):
    tete = P([(12, 44), (20, 12), (34, 26), (62, 26), (76, 12), (84, 44)] + bez2((84, 44), (84, 70), (48, 88))[1:]
             + bez2((48, 88), (12, 70), (12, 44))[1:])
    t.forme(tete, "#8b8f94")
    t.plein(P([(14, 50), (40, 40), (48, 48), (56, 40), (82, 50), (74, 62), (56, 58), (48, 62), (40, 58), (22, 62)]), NOIR)
    t.plein(E(48, 74, 14, 10), "#e6e2dc")
    t.plein(E(48, 68, 5, 3.4), NOIR)
    for x in (34, 62):
        t.plein(C(x, 50, 4), "#f2f2f2")
        t.plein(C(x, 50, 2.2), NOIR)
    t.plein(P([(22, 18), (32, 28), (24, 32)]), "#e6e2dc")
    t.plein(P([(74, 18), (64, 28), (72, 32)]), "#e6e2dc")


@dessin("Flandal Steelskin")
def flandal(t):
    t.forme(P(flamme_pts(52, 60, 56, 24)), ORANGE, ROUGE, 1.4)
    t.plein(P(flamme_pts(52, 56, 30, 12)), JAUNE)
    t.forme(tourne(R(44, 30, 8, 60, 2), -20, 48, 60), BRUN_CLAIR)
    t.forme(tourne(R(26, 22, 44, 18, 3), -20, 48, 60), FER)


@dessin("Gaerdal Ironhand")
def gaerdal(t):
    t.forme(anneau(48, 48, 30, 14), FER)
    t.plein(T(arc(48, 48, 30, 30, 200, 280, 12), 3), "#9aa1a9")


@dessin("Urdlen")
def urdlen(t):
    corps = P(bez3((14, 62), (14, 30), (70, 24), (84, 48)) + [(92, 52), (84, 58)] + bez3((84, 58), (72, 74), (30, 76), (14, 62))[1:])
    t.forme(corps, BLANC, GRIS)
    t.plein(C(92, 52, 3), ROSE)
    t.plein(C(74, 44, 2), NOIR)
    for x in (30, 62):
        for k in range(3):
            t.forme(P([(x + k * 4 - 2, 70), (x + k * 4 + 2, 70), (x + k * 4 + 1, 86)]), "#e8e8e0", CONTOUR, 1.0)


@dessin("Yondalla")
def yondalla(t):
    ecu = P([(16, 10), (80, 10)] + bez2((80, 10), (82, 62), (48, 90))[1:] + bez2((48, 90), (14, 62), (16, 10))[1:])
    t.forme(ecu, "#2e6a3a")
    corne = P(bez3((24, 28), (28, 60), (56, 68), (70, 50)) + [(74, 62)] + bez3((70, 64), (52, 80), (20, 64), (24, 28))[::-1])
    t.forme(corne, OR, OR_F, 1.4)
    for x, y, c in ((70, 48, ROUGE), (64, 40, ORANGE), (74, 38, VERT_CLAIR), (68, 30, VIOLET)):
        t.forme(C(x, y, 5), c, CONTOUR, 1.0)


@dessin("Brandobaris")
def brandobaris(t):
    t.forme(E(50, 60, 16, 24, 8), BRUN)
    for x, y, r in ((32, 26, 6), (43, 18, 5), (53, 16, 4.5), (62, 19, 4), (69, 25, 3.6)):
        t.forme(C(x, y, r), BRUN)


@dessin("Cyrrollalee")
def cyrrollalee(t):
    t.forme(R(18, 8, 60, 84, 4), BRUN)
    t.plein(R(26, 16, 44, 76, 2), "#ffe9a8")
    t.forme(P([(26, 16), (48, 22), (48, 90), (26, 92)]), BRUN_CLAIR)
    t.plein(C(44, 56, 2.4), OR)


@dessin("Sheela Peryroyl")
def sheela(t):
    t.forme(T(bez2((48, 90), (44, 70), (48, 48)), 4), VERT)
    t.forme(E(36, 74, 9, 4.5, -30), VERT)
    for i in range(6):
        t.forme(tourne(E(48, 24, 8, 14), i * 60, 48, 38), "#f6f1ff", "#6a4f9a", 1.4)
    t.forme(C(48, 38, 8), JAUNE)


@dessin("Urogalan")
def urogalan(t):
    chien = P([(30, 90), (26, 58)] + bez2((26, 58), (24, 40), (32, 32))[1:] + [(34, 10), (48, 28)]
              + bez2((48, 28), (62, 28), (70, 40))[1:] + [(86, 44)] + bez2((86, 44), (92, 50), (86, 56))[1:]
              + [(72, 58), (66, 64), (62, 74), (66, 90)])
    t.forme(chien, "#2b2b2b", GRIS_CLAIR, 2.0)


@dessin("Lolth")
def lolth(t):
    for s in (1, -1):
        for ya, yb, dx in ((30, 10, 40), (40, 34, 44), (52, 62, 44), (60, 86, 38)):
            t.forme(T([(48, 46), (48 + s * 20, ya), (48 + s * dx, yb)], 3), NOIR, GRIS_CLAIR, 1.2)
    t.forme(E(48, 58, 13, 18) + C(48, 34, 9), NOIR, GRIS_CLAIR, 1.4)
    for x in (44, 52):
        t.plein(C(x, 32, 1.6), ROUGE)


@dessin("Eilistraee")
def eilistraee(t):
    t.forme(C(48, 46, 40), ARGENT, ARGENT_F)
    corps = (C(44, 26, 5.5) + T([(44, 30), (46, 54)], 8) + T([(46, 54), (38, 72), (34, 86)], 5)
             + T([(46, 54), (56, 68), (66, 74)], 5) + T([(44, 36), (30, 28), (26, 18)], 4) + T([(46, 36), (58, 30), (64, 22)], 4))
    cheveux = T([(42, 24), (36, 34), (34, 46), (28, 52)], 4)
    t.forme(corps + cheveux, PEAU_DROW, None)
    t.plein(cheveux + T([(45, 22), (40, 22)], 3), BLANC)
    t.forme(T([(64, 22), (82, 4)], 3), ARGENT, CONTOUR, 1.0)
    t.plein(T([(60, 18), (68, 26)], 2.4), OR_F)


@dessin("Kiaransalee")
def kiaransalee(t):
    t.forme(main_droite(), PEAU_DROW, GRIS_CLAIR, 1.6)
    for i, y in enumerate((44, 38, 36, 40)):
        x = 30.5 + i * 8.2
        t.forme(R(x - 0.5, y, 8.6, 3.6, 1.4), ARGENT, CONTOUR, 0.8)
    t.forme(tourne(R(62, 50, 11, 3.6, 1.4), 35, 64, 62), ARGENT, CONTOUR, 0.8)


@dessin("Ghaunadaur")
def ghaunadaur(t):
    t.forme(C(48, 48, 40), POURPRE, GRIS, 1.2)
    oeil(t, 48, 48, 70, 36, VIOLET, blanc="#b57fd6")


@dessin("Gruumsh")
def gruumsh(t):
    oeil(t, 48, 48, 84, 48, ROUGE)
    t.plein(E(48, 48, 3, 8), NOIR)


@dessin("Bahgtru")
def bahgtru(t):
    for bout, cassure in (((16, 20), (44, 46)), ((80, 76), (52, 50))):
        os_ = T([bout, cassure], 10) + C(bout[0] - 4 if bout[0] < 48 else bout[0] + 4, bout[1] + 4 if bout[1] < 48 else bout[1] - 4, 7) \
            + C(bout[0] + 4 if bout[0] < 48 else bout[0] - 4, bout[1] - 4 if bout[1] < 48 else bout[1] + 4, 7)
        t.forme(os_, "#ece6d2")
    t.forme(P([(40, 40), (50, 44), (44, 48), (52, 52), (46, 56), (38, 48)]), "#ece6d2", CONTOUR, 1.0)


@dessin("Shargaas")
def shargaas(t):
    lune = P(arc(48, 50, 42, 42, -30, 210, 40) + arc(48, 34, 36, 34, 190, -10, 40)[1:])
    t.forme(lune, ROUGE)
    crane(t, 48, 40, 1.05)


@dessin("Yurtrus")
def yurtrus(t):
    main = echelle(main_droite(), 0.72, 48, 84)
    t.forme(deplace(main, 14, 0), BLANC, GRIS)
    t.forme(deplace(miroir(main), -14, 0), BLANC, GRIS)


# Symboles connus mais qu'un petit dessin ne peut pas rendre fidèlement.
SANS_DESSIN = {
    "Uthgar": "le totem change avec chaque tribu",
}


# ---------------------------------------------------------------- programme

def lire_divinites():
    with open(SCHEMA, encoding="utf-8") as f:
        schema = f.read()
    section = schema.split("-- fichier: Sorts.mdb", 1)[1].split("-- fichier: ", 1)[0]
    db = sqlite3.connect(":memory:")
    db.executescript(section)
    with open(DIVINITES, encoding="utf-8") as f:
        db.executescript(f.read())
    return db.execute("SELECT NomDiv, Symb FROM Divinité ORDER BY rowid").fetchall()


def main():
    sortie = sys.argv[1] if len(sys.argv) > 1 else SORTIE
    if not os.path.exists(CONVERT):
        sys.exit("ImageMagick manque : apt-get install -y imagemagick")
    os.makedirs(sortie, exist_ok=True)
    divinites = lire_divinites()
    noms = {nom for nom, _ in divinites}
    orphelins = sorted(set(DESSINS) - noms)
    if orphelins:
        sys.exit("Dessins sans divinité : " + ", ".join(orphelins))
    a_dessiner = [(nom, symb) for nom, symb in divinites if symb and nom not in DESSINS and nom not in SANS_DESSIN]
    if a_dessiner:
        sys.exit("Symboles décrits mais pas dessinés : " + ", ".join(nom for nom, _ in a_dessiner))

    neutre = Toile()
    embleme_neutre(neutre)
    ecrire_gif(neutre, os.path.join(sortie, "Tsr.gif"))
    neutres = []
    for nom, symb in divinites:
        if "/" in nom:
            sys.exit("NomDiv impropre à un nom de fichier : " + nom)
        toile = Toile(nom)
        if nom in DESSINS and symb:
            DESSINS[nom](toile)
        else:
            embleme_neutre(toile)
            neutres.append(nom)
        ecrire_gif(toile, os.path.join(sortie, nom + ".gif"))
    print("%d symboles dessinés, %d emblèmes neutres (%s)" % (len(divinites) - len(neutres), len(neutres), ", ".join(neutres)))


if __name__ == "__main__":
    main()
