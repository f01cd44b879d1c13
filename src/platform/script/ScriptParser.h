#pragma once
// Parser of the equation language: text to the resolved tree of ScriptAst.h.
// Internal to the script engine.

#include <QHash>
#include <QSet>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/script/ScriptAst.h"

class ScriptObject;

namespace script {

struct NamedObject {
    QString name;
    ScriptObject* object = nullptr;
    bool globalMembers = false;
};

// The names an engine knows across its chunks of code.
struct SymbolTable {
    QHash<QString, int> globalIndex;  // lower-case name -> slot
    QStringList globalNames;          // as first written
    QSet<QString> declaredGlobals;    // lower-case; Dim at top level or bound by the host
    QHash<QString, Procedure*> procedures;
    std::vector<NamedObject> objects;

    int global(const QString& name);  // finds or adds
    const NamedObject* object(const QString& lowerName) const;
};

struct ParseError {
    int number = 0;
    int line = 0;
    int column = 0;
    QString lineText;
};

struct Chunk {
    Block top;
    std::vector<std::unique_ptr<Procedure>> procedures;
    // The first statements of top, as long as each gives a top-level variable
    // arithmetic that has a program on Doubles (an equation's statements).
    std::vector<DoubleAssignment> doubleAssignments;
};

// Parses a chunk of code. On success the chunk's procedures are entered in
// the table (a name already defined is an error); on failure nothing but
// harmless empty globals is added.
bool parseChunk(const QString& code, SymbolTable& symbols, int chunkId, Chunk& out,
                ParseError& error);

// Parses one expression at the top level (its names are globals).
std::unique_ptr<Expr> parseExpression(const QString& text, SymbolTable& symbols, ParseError& error);

// The built-in function of that lower-case name, or nullptr.
const Builtin* findBuiltin(const QString& lowerName);

// True for the words the language reserves (If, Dim, Mod, ...).
bool isReservedWord(const QString& word);

}  // namespace script
