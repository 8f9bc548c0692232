#pragma once

// Which panes of the main window are shown.
enum class SimplePaneLayout { all, listAndEditor, editorOnly };
