// Game text from players, the server and the tables going into rich-text markup.
#pragma once

#include <string>

// A value going into game text (a player's or a server's name) made inert: the characters that
// open colour runs, links, pictures and animations, or that the text parser drops, are replaced
// by their full-width forms, so the name still reads the same.
std::string EscapeMarkup(const std::string& value);

// A server's or designer's text whose colour runs ("{" + three digits ... "}") stay: a close
// without its run and every other markup character are made inert as above, and runs left open
// are closed at the end.
std::string KeepColourRuns(const std::string& text);
