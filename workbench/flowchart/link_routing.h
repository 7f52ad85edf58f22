#pragma once

// Link routing on the model: finding link segments and arrow-head junctions from the links'
// own geometry, automatic links towards the current module, the end of a hand-drawn link,
// straightening, exchanging a decision's outputs, and re-routing a whole document. The
// router itself is TOBox::RouteLink; module moves are followed by TFigure::BougeLiens.

#include <cstdint>

class TOBox;
class TFigure;
struct TPagePoint;
struct TLien;

// Finds the link segments through pixel: a vertical segment at the pixel's x + BoldLines
// whose y range holds the pixel's y strictly, or a horizontal one likewise. Without
// anySegment the first and last segments of each link are not considered. The first found
// sets HitModule, HitOutput, HitPoint (index of the segment's first x value), HitVertical
// and HitPixel; HitCount counts them all. True when one was found.
bool FindLinkAt(TOBox& box, TPagePoint pixel, bool anySegment);

// True when page point (x, y) lies on a link as the surface draws it in the document's
// MarkColor: every link but the one drawn by hand, those hidden between touching modules and
// the part of a link from a bad coordinate on; while a broken macrostructure is recorded,
// only links whose output has a downstream module (the others are drawn in blue).
bool OnMarkColourLink(const TOBox& box, int32_t x, int32_t y);

// Moves the arrow head of output's link of source to its first point where it joins another
// link (a T junction: exactly three of the four points at 16 >> Zoom around it lie on drawn
// links, OnMarkColourLink). Nothing in view-only documents. True when a junction was found.
bool FindArrowHeadPoint(TOBox& box, TFigure& source, int output);

// Takes an undo snapshot and places the arrow head of every link between modules whose
// left edges differ at its junction.
void SpreadArrowHeads(TOBox& box);

// Links unconnected outputs to the CurrentModule: in re-link mode every output without a
// downstream module of a module of another macrostructure is routed to it; otherwise
// outputs whose dangling link ends near its top centre are connected.
void AutoLink(TOBox& box, bool markBroken, bool relink);

// Ends the hand-drawn link of LinkSource / LinkOutput on target.
void FinishLink(TOBox& box, TFigure* target);
// Abandons the hand-drawn link.
void CancelLink(TOBox& box);
// Aligns nearly aligned points of the hit link (values less than 20 apart).
void StraightenLink(TOBox& box);
// Exchanges the outputs of the current decision: modes 0 and 1 swap the "Oui" and "Non"
// meanings, modes 0 and 2 re-route each former target from the other output.
void ChangeOutput(TOBox& box, int mode);
// Puts module right under upper and links upper to it when upper's output 0 is free.
void StickUnder(TOBox& box, TFigure* module, TFigure* upper);

// Discards every link that enters a module and routes it afresh from the modules'
// positions, in component order. Outputs without a downstream module keep their link.
// Returns the number of links that could not be routed (their link is then absent).
int RelinkAll(TOBox& box);
