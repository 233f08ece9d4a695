// SPDX-FileCopyrightText: 2026 The Мыслемер developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the Plasma panel's Task Manager sees, kept running in the session
// like the panel's own model: libtaskmanager's TasksModel, set up as the
// Task Manager applet of Plasma 5.27 sets it up by default (grouped by
// program, manual order, filtered to the current desktop and activity).
// Every change of its rows is printed as one line "ROWS [...]" (JSON).
// Commands come from the file "probe-commands" beside this file (the test
// runs a copy of it in its session's folder), read every 50 ms: lines "<number> <verb> <appId> [args]",
// each one carried out once and answered with "DONE <number> <result>".
//   click APPID          what a click on the task's button does (tools.js)
//   close APPID          the task's Close (requestClose)
//   activate APPID       requestActivate
//   icon APPID SIZE FILE the task's icon drawn as the panel draws it
//                        (PlasmaCore.IconItem), SIZE pixels, saved as PNG
import QtQuick 2.15
import QtQuick.Window 2.15
import QtQml.Models 2.15
import org.kde.plasma.core 2.0 as PlasmaCore
import org.kde.taskmanager 0.1 as TaskManager

Window {
    id: root
    visible: false
    // Drawn only to grab an icon, in the screen's corner, never a task of
    // its own nor focused; on X11 the window manager never sees it.
    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowDoesNotAcceptFocus
           | Qt.X11BypassWindowManagerHint
    x: 0
    y: 0
    width: 256
    height: 256
    color: "transparent"

    property string lastRows: ""
    property int lastCommand: 0
    readonly property url commandFile: Qt.resolvedUrl("probe-commands")

    TaskManager.VirtualDesktopInfo { id: virtualDesktopInfo }
    TaskManager.ActivityInfo { id: activityInfo }

    TaskManager.TasksModel {
        id: tasksModel
        virtualDesktop: virtualDesktopInfo.currentDesktop
        activity: activityInfo.currentActivity
        filterByVirtualDesktop: true
        filterByScreen: false
        filterByActivity: true
        filterNotMinimized: false
        sortMode: TaskManager.TasksModel.SortManual
        launchInPlace: false
        separateLaunchers: true
        groupMode: TaskManager.TasksModel.GroupApplications
        groupInline: false
        onDataChanged: root.report()
        onCountChanged: root.report()
    }

    // The decoration of each row, as the task buttons get it.
    DelegateModel {
        id: icons
        model: tasksModel
        delegate: Item { property var icon: model.decoration; property string appId: model.AppId }
    }
    Repeater { id: iconRows; model: icons }

    PlasmaCore.IconItem {
        id: iconItem
        anchors.left: parent.left
        anchors.top: parent.top
        usesPlasmaTheme: false
        roundToIconSize: true
    }

    function role(index, name) {
        return tasksModel.data(index, TaskManager.AbstractTasksModel[name]);
    }

    function describe(index) {
        return {
            appId: role(index, "AppId"),
            appName: role(index, "AppName"),
            display: tasksModel.data(index, Qt.DisplayRole),
            launcher: String(role(index, "LauncherUrlWithoutIcon")),
            active: role(index, "IsActive") === true,
            minimized: role(index, "IsMinimized") === true,
            window: role(index, "IsWindow") === true,
            groupParent: role(index, "IsGroupParent") === true,
            children: tasksModel.rowCount(index),
            skipTaskbar: role(index, "SkipTaskbar") === true,
            closable: role(index, "IsClosable") === true,
            pid: role(index, "AppPid") || 0,
            hasIcon: !!tasksModel.data(index, Qt.DecorationRole)
        };
    }

    function report() {
        var rows = [];
        for (var i = 0; i < tasksModel.count; ++i) {
            rows.push(describe(tasksModel.index(i, 0)));
        }
        var text = JSON.stringify(rows);
        if (text !== lastRows) {
            lastRows = text;
            console.info("ROWS " + text);
        }
    }

    // The row of a program by its desktop entry's name; libtaskmanager
    // 5.27 gives the entry's storage name (with ".desktop") as AppId.
    function rowOf(appId) {
        for (var i = 0; i < tasksModel.count; ++i) {
            var index = tasksModel.index(i, 0);
            var id = role(index, "AppId");
            if (id === appId || id === appId + ".desktop") return index;
        }
        return null;
    }

    // The Task Manager's click on a task that is not a group (tools.js,
    // activateTask, Plasma 5.27): restore a minimized task, minimize the
    // active one, activate any other.
    function click(index) {
        if (role(index, "IsMinimized") === true) {
            tasksModel.requestToggleMinimized(index);
            tasksModel.requestActivate(index);
            return "restore";
        } else if (role(index, "IsActive") === true) {
            tasksModel.requestToggleMinimized(index);
            return "minimize";
        }
        tasksModel.requestActivate(index);
        return "activate";
    }

    function saveIcon(appId, size, file, number) {
        var icon = null;
        for (var i = 0; i < iconRows.count; ++i) {
            var item = iconRows.itemAt(i);
            if (item && (item.appId === appId || item.appId === appId + ".desktop")) icon = item.icon;
        }
        if (!icon) return "no-icon";
        iconItem.source = icon;
        iconItem.width = size;
        iconItem.height = size;
        root.visible = true;
        grabLater.file = file;
        grabLater.number = number;
        grabLater.size = size;
        grabLater.start();
        return null;
    }

    Timer {
        id: grabLater
        property string file
        property int number
        property int size
        interval: 300
        onTriggered: iconItem.grabToImage(function(result) {
            var saved = result.saveToFile(file);
            root.visible = false;
            console.info("DONE " + number + " " + (saved ? "saved" : "not-saved") + " " + iconItem.valid);
        }, Qt.size(size, size))
    }

    function run(line) {
        var words = line.trim().split(/\s+/);
        var number = parseInt(words[0]);
        if (!(number > lastCommand)) return;
        lastCommand = number;
        var verb = words[1];
        var index = rowOf(words[2]);
        if (!index) {
            console.info("DONE " + number + " no-task");
            return;
        }
        var result = verb;
        if (verb === "click") {
            result = click(index);
        } else if (verb === "close") {
            tasksModel.requestClose(index);
        } else if (verb === "activate") {
            tasksModel.requestActivate(index);
        } else if (verb === "icon") {
            result = saveIcon(words[2], parseInt(words[3]), words[4], number);
            if (result === null) return;  // answered once grabbed
        } else {
            result = "unknown";
        }
        console.info("DONE " + number + " " + result);
    }

    Timer {
        interval: 50
        running: true
        repeat: true
        onTriggered: {
            var request = new XMLHttpRequest();
            request.open("GET", root.commandFile, false);
            request.send(null);
            var lines = request.responseText.split("\n");
            for (var i = 0; i < lines.length; ++i) {
                if (lines[i].trim() !== "") root.run(lines[i]);
            }
        }
    }
    Timer { interval: 200; running: true; repeat: true; onTriggered: root.report() }

    // qmlscene shows its root window whatever it asks for.
    Component.onCompleted: Qt.callLater(function() { root.visible = false; })
}
