#pragma once

// The accessible objects of the program's QScintilla editors while no assistive technology
// listens: a plain widget's, which asks nothing of the text. The component's own, once any
// event has made it, counts every character in front of the caret each time a repaint finds
// the caret moved, so that one key at the end of a 10 MB macro costs the macro's whole length.
// When a screen reader comes or goes, the editors' accessible objects are made anew: the
// component's own, which reads the text out, while one listens.
namespace QuietEditorAccessibility {

// Takes effect for every editor whose accessible object is made from now on; more calls do
// nothing.
void install();

// Drops the editors' accessible objects, so that the next question makes them anew, of the
// kind that fits now; done whenever accessibility is switched on or off.
void remake();

} // namespace QuietEditorAccessibility
