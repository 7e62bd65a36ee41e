"use strict";
// The page around the program (cobalt.js, or cobalt-file.js from file://):
// shows the frames it scans out, takes keys and clicks for it, and shows the
// end screen as text. The
// program calls in through window.cobaltPage (page_bridge.cpp).
(function () {
    const stage = document.getElementById("stage");
    const screen = document.getElementById("screen");
    const endText = document.getElementById("end-text");
    const message = document.getElementById("message");
    const inspectToggle = document.getElementById("inspect-toggle");
    const inspector = document.getElementById("inspector");
    const inspectorView = document.getElementById("inspector-view");
    const inspectorParts = document.getElementById("inspector-parts");

    function setState(state) {
        document.body.dataset.state = state;
    }

    function showLine(text) {
        message.textContent = text;
        message.hidden = false;
        stage.hidden = true;
        endText.hidden = true;
        setState("error");
    }

    if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
        showLine("Cobalt needs a browser with WebAssembly.");
        return;
    }
    // Without the script the stage stays hidden and the page's one line
    // (noscript) is what shows.
    stage.hidden = false;

    // KeyboardEvent.code as USB usages, the numbering of SDL's scancodes,
    // which the program's key mapping reads.
    const USB_USAGES = { Enter: 40, Escape: 41, Backspace: 42, Tab: 43, Space: 44, Minus: 45, Equal: 46,
        BracketLeft: 47, BracketRight: 48, Backslash: 49, IntlHash: 50, Semicolon: 51, Quote: 52,
        Backquote: 53, Comma: 54, Period: 55, Slash: 56, Insert: 73, Home: 74, PageUp: 75, Delete: 76,
        End: 77, PageDown: 78, ArrowRight: 79, ArrowLeft: 80, ArrowDown: 81, ArrowUp: 82,
        NumpadDivide: 84, NumpadMultiply: 85, NumpadSubtract: 86, NumpadAdd: 87, NumpadEnter: 88,
        Numpad1: 89, Numpad2: 90, Numpad3: 91, Numpad4: 92, Numpad5: 93, Numpad6: 94, Numpad7: 95,
        Numpad8: 96, Numpad9: 97, Numpad0: 98, NumpadDecimal: 99, IntlBackslash: 100 };
    for (let letter = 0; letter < 26; ++letter) {
        USB_USAGES["Key" + String.fromCharCode(65 + letter)] = 4 + letter;
    }
    for (let digit = 1; digit <= 10; ++digit) {
        USB_USAGES["Digit" + (digit % 10)] = 29 + digit;
    }
    const ENTER_USAGE = USB_USAGES.Enter;
    // The modifier bits that page_next_key() reads.
    const SHIFT = 0x0001;
    const NUM_LOCK = 0x1000;
    const CAPS_LOCK = 0x2000;
    // On the end screen these scroll the page to its text, as a page's
    // keys do; every other key plays the show again.
    const SCROLLING_KEYS = new Set(["PageUp", "PageDown", "Home", "End", "ArrowUp", "ArrowDown"]);
    // The packing that page_next_key() reads.
    const USAGE_BITS = 10;
    const REPEAT_BIT = 1 << 26;

    const keys = [];

    // Frame log for tests and measurements: scanned-out frame numbers with
    // the page's time and the red component of palette entry 0 (black in
    // the show, raised by the flash); the frames each key came after; and
    // when the first frame reached the canvas.
    const log = { frames: [], keys: [], presented: 0, firstFrameTime: null, firstPresentTime: null,
        inspectorViews: 0 };
    const LOG_LIMIT = 1 << 15;

    let stopped = false;
    let animationFramePending = false;
    // On the real clock the program sleeps until the next animation frame
    // (browser_host_time.cpp); this wakes it.
    let programWakeUp = null;
    // The program runs (and can be called) once its first frame came.
    let frameCame = false;

    // Desynchronized: what the page puts into the canvas goes to the
    // display's compositor as it is, without a copy of the whole canvas for
    // the page's own compositor on every picture.
    const screenContext = screen.getContext("2d", { alpha: false, desynchronized: true });
    let screenPixels = { width: 0, height: 0 };
    let screenImage = null;  // the program's picture, seen through the heap

    function toggleFullScreen() {
        const request = document.fullscreenElement ? document.exitFullscreen() : stage.requestFullscreen();
        // A browser may refuse (no user gesture, a frame without the
        // permission); the show goes on as it was.
        if (request) {
            request.catch(() => {});
        }
    }

    function browserKeeps(event) {
        return event.ctrlKey || event.altKey || event.metaKey || /^F\d+$/.test(event.code);
    }

    // The inspector's panel (page_inspector.cpp draws into it). Its control
    // shows for a moment after the pointer moves, so that nothing but the
    // show is on the screen while it plays.
    const CONTROL_SHOWN_MS = 3000;
    let controlTimer = null;
    let pickedEntry = -1;
    const inspectorContext = inspectorView.getContext("2d", { alpha: false });
    // The whole view as the program draws it; a narrow screen shows one
    // part of it at a time.
    const fullView = document.createElement("canvas");
    fullView.width = 1280;
    fullView.height = 800;
    const fullViewContext = fullView.getContext("2d", { alpha: false });
    const viewParts = [];
    let shownPart = 0;
    const narrowScreen = window.matchMedia("(max-width: 799px)");
    // A part is drawn at least this large (CSS pixels per view pixel), so
    // that its text can be read; a wider part scrolls sideways.
    const SMALLEST_PART_SCALE = 0.75;
    const LARGEST_PART_SCALE = 2;

    function exported(name) {
        return window.Module && typeof Module[name] === "function" ? Module[name] : null;
    }

    function setInspectorOpen(open) {
        inspector.hidden = !open;
        document.body.classList.toggle("inspecting", open);
        inspectToggle.setAttribute("aria-expanded", String(open));
        // The program looks at inspectorOpen() at each frame; a stopped run
        // has no more frames, so its last view is drawn again here.
        const redraw = exported("_cobalt_inspector_redraw");
        if (open && redraw) {
            redraw();
        }
    }

    function toggleInspector() {
        setInspectorOpen(inspector.hidden);
    }

    function showControl() {
        document.body.classList.add("pointer-active");
        clearTimeout(controlTimer);
        controlTimer = setTimeout(() => document.body.classList.remove("pointer-active"), CONTROL_SHOWN_MS);
    }
    window.addEventListener("pointermove", showControl);
    window.addEventListener("pointerdown", showControl);
    inspectToggle.addEventListener("click", () => {
        toggleInspector();
        // Keys go to the show, not to the control.
        inspectToggle.blur();
    });

    // The part of the full view that the panel's canvas shows.
    function shownBox() {
        if (narrowScreen.matches && viewParts[shownPart]) {
            return viewParts[shownPart];
        }
        return { x: 0, y: 0, width: fullView.width, height: fullView.height };
    }

    function showView() {
        const box = shownBox();
        if (inspectorView.width !== box.width || inspectorView.height !== box.height) {
            inspectorView.width = box.width;
            inspectorView.height = box.height;
        }
        if (narrowScreen.matches) {
            const room = inspector.clientWidth - 16;
            const scale = Math.min(LARGEST_PART_SCALE, Math.max(SMALLEST_PART_SCALE, room / box.width));
            inspectorView.style.width = `${box.width * scale}px`;
            inspectorView.style.height = `${box.height * scale}px`;
        } else {
            inspectorView.style.width = "";
            inspectorView.style.height = "";
        }
        inspectorContext.drawImage(fullView, box.x, box.y, box.width, box.height, 0, 0, box.width, box.height);
        for (const button of inspectorParts.querySelectorAll("button")) {
            button.setAttribute("aria-pressed", String(Number(button.dataset.part) === shownPart));
        }
    }

    inspectorParts.addEventListener("click", (event) => {
        const part = event.target.closest("button");
        if (part) {
            shownPart = Number(part.dataset.part);
            showView();
        }
    });
    narrowScreen.addEventListener("change", showView);

    // The DAC entry under the pointer or the finger, spelled out in the view.
    function pickAt(event) {
        const entryAt = exported("_cobalt_inspector_entry_at");
        const pick = exported("_cobalt_inspector_pick");
        const box = inspectorView.getBoundingClientRect();
        if (!entryAt || !pick || box.width === 0 || box.height === 0) {
            return;
        }
        const part = shownBox();
        const x = part.x + Math.floor((event.clientX - box.left) * part.width / box.width);
        const y = part.y + Math.floor((event.clientY - box.top) * part.height / box.height);
        const entry = entryAt(x, y);
        // A tap off the palette keeps the entry picked last.
        if (entry !== pickedEntry && (entry >= 0 || event.pointerType === "mouse")) {
            pickedEntry = entry;
            pick(entry);
        }
    }
    inspectorView.addEventListener("pointermove", pickAt);
    inspectorView.addEventListener("pointerdown", pickAt);

    window.addEventListener("keydown", (event) => {
        if (event.ctrlKey && !event.altKey && !event.metaKey && event.code === "F12") {
            event.preventDefault();
            if (!event.repeat) {
                toggleInspector();
            }
            return;
        }
        if (event.altKey && !event.ctrlKey && !event.metaKey && (event.code === "Enter" || event.code === "NumpadEnter")) {
            event.preventDefault();
            if (!event.repeat) {
                toggleFullScreen();
            }
            return;
        }
        const usage = USB_USAGES[event.code];
        // Tab moves the focus (to the inspector's control, say), as on any page.
        if (usage === undefined || browserKeeps(event) || stopped || event.code === "Tab" ||
            (document.body.dataset.state === "ended" && SCROLLING_KEYS.has(event.code))) {
            return;
        }
        event.preventDefault();
        let modifiers = event.shiftKey ? SHIFT : 0;
        if (event.getModifierState("NumLock")) {
            modifiers |= NUM_LOCK;
        }
        if (event.getModifierState("CapsLock")) {
            modifiers |= CAPS_LOCK;
        }
        keys.push(usage | (modifiers << USAGE_BITS) | (event.repeat ? REPEAT_BIT : 0));
        logKey();
    });

    // A click or a tap anywhere on the show, letterbox included, is a key
    // (Enter), once it is clear that no second click makes it a double
    // click, which toggles full screen instead.
    const DOUBLE_CLICK_MS = 300;
    let pendingClick = null;
    stage.addEventListener("click", (event) => {
        if (event.detail > 1 || stopped) {
            return;
        }
        pendingClick = setTimeout(() => {
            pendingClick = null;
            keys.push(ENTER_USAGE);
            logKey();
        }, DOUBLE_CLICK_MS);
    });
    stage.addEventListener("dblclick", () => {
        clearTimeout(pendingClick);
        pendingClick = null;
        toggleFullScreen();
    });

    function logKey() {
        const last = log.frames[log.frames.length - 1];
        log.keys.push({ time: performance.now(), afterFrame: last ? last[0] : 0 });
    }

    // The canvas's size in device pixels. The browser's own count is exact
    // (it knows where the box's edges snap), except under an emulated device
    // scale (the developer tools' device mode), where it counts CSS pixels:
    // it is taken only when it agrees with the CSS size times the scale.
    function devicePixels(entry) {
        const cssWidth = entry.contentRect.width * devicePixelRatio;
        const cssHeight = entry.contentRect.height * devicePixelRatio;
        const box = entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
        if (box && Math.abs(box.inlineSize - cssWidth) <= 1 && Math.abs(box.blockSize - cssHeight) <= 1) {
            return { width: box.inlineSize, height: box.blockSize };
        }
        return { width: Math.round(cssWidth), height: Math.round(cssHeight) };
    }

    function fitScreen(entry) {
        screenPixels = devicePixels(entry);
        schedulePresent();
    }
    new ResizeObserver((entries) => fitScreen(entries[entries.length - 1])).observe(screen);

    function paintNative(heap, width, height, pixels, palette) {
        const imageData = new ImageData(width, height);
        const rgba = new Uint32Array(imageData.data.buffer);
        const colours = new Uint32Array(256);
        for (let entry = 0; entry < 256; ++entry) {
            const at = palette + entry * 3;
            colours[entry] = 0xff000000 | (heap[at + 2] << 16) | (heap[at + 1] << 8) | heap[at];
        }
        const indices = heap.subarray(pixels, pixels + width * height);
        for (let i = 0; i < indices.length; ++i) {
            rgba[i] = colours[indices[i]];
        }
        return imageData;
    }

    function requestFrame() {
        if (!animationFramePending) {
            animationFramePending = true;
            requestAnimationFrame(animationFrame);
        }
    }

    // A new size repaints the picture even while the program is not running.
    function schedulePresent() {
        if (!stopped && frameCame) {
            requestFrame();
        }
    }

    // Once per displayed frame: the program runs through the machine time
    // that passed since the last (it returns here when it sleeps again), then
    // the latest of the frames it scanned out is presented, if it changed: a
    // held picture (the logo, the end screen between its blinks) puts
    // nothing into the canvas.
    function animationFrame() {
        animationFramePending = false;
        const wakeUp = programWakeUp;
        programWakeUp = null;
        if (wakeUp) {
            wakeUp();
        }
        present();
    }

    function present() {
        const paint = exported("_cobalt_screen_paint");
        if (stopped || !paint || screenPixels.width === 0 || screenPixels.height === 0) {
            return;
        }
        if (paint(screenPixels.width, screenPixels.height)) {
            log.presented += 1;
            if (log.firstPresentTime === null) {
                log.firstPresentTime = performance.now();
            }
        }
    }

    window.cobaltPage = {
        log: log,
        frameScannedOut(number, firstRed) {
            const now = performance.now();
            if (log.firstFrameTime === null) {
                log.firstFrameTime = now;
            }
            if (log.frames.length >= LOG_LIMIT) {
                log.frames.splice(0, LOG_LIMIT / 2);
            }
            log.frames.push([number, now, firstRed]);
            frameCame = true;
        },
        wakeOnAnimationFrame(wakeUp) {
            programWakeUp = wakeUp;
            requestFrame();
        },
        // Rows [first, first + count) of the program's picture changed.
        screenRows(heap, rgba, width, height, first, count) {
            if (screen.width !== width || screen.height !== height) {
                screen.width = width;
                screen.height = height;
            }
            if (!screenImage || screenImage.data.buffer !== heap.buffer || screenImage.rgba !== rgba ||
                screenImage.width !== width || screenImage.height !== height) {
                screenImage = new ImageData(new Uint8ClampedArray(heap.buffer, rgba, width * height * 4), width, height);
                screenImage.rgba = rgba;
            }
            screenContext.putImageData(screenImage, 0, 0, 0, first, width, count);
        },
        stoppedAt(heap, number, width, height, pixels, palette) {
            stopped = true;
            // Straight into the canvas, one canvas pixel per adapter pixel,
            // so that reading it back gives the frame's colours exactly.
            const imageData = paintNative(heap, width, height, pixels, palette);
            screen.width = width;
            screen.height = height;
            screenContext.putImageData(imageData, 0, 0);
            log.stoppedAt = number;
            setState("stopped");
        },
        nextKey() {
            return keys.length > 0 ? keys.shift() : -1;
        },
        visible() {
            return !document.hidden;
        },
        showStarted() {
            endText.hidden = true;
            window.scrollTo(0, 0);
            setState("playing");
        },
        showEndText(html) {
            endText.innerHTML = html;
            endText.hidden = false;
            setState("ended");
        },
        setIcon(heap, pixels, size) {
            const icon = document.createElement("canvas");
            icon.width = size;
            icon.height = size;
            const data = new ImageData(new Uint8ClampedArray(heap.slice(pixels, pixels + size * size * 4).buffer), size, size);
            icon.getContext("2d").putImageData(data, 0, 0);
            document.querySelector("link[rel=icon]").href = icon.toDataURL("image/png");
        },
        openInspector() {
            setInspectorOpen(true);
        },
        inspectorOpen() {
            return !inspector.hidden;
        },
        inspectorPart(part, x, y, width, height) {
            viewParts[part] = { x: x, y: y, width: width, height: height };
        },
        inspectorView(heap, rgba, width, height) {
            if (fullView.width !== width || fullView.height !== height) {
                fullView.width = width;
                fullView.height = height;
            }
            const pixels = new Uint8ClampedArray(heap.buffer, rgba, width * height * 4);
            fullViewContext.putImageData(new ImageData(pixels.slice(), width, height), 0, 0);
            showView();
            log.inspectorViews += 1;
        },
        showError(text) {
            showLine("Cobalt: " + text);
        },
    };

    window.Module = {
        arguments: [location.search],
        print: (text) => console.log(text),
        printErr: (text) => console.log(text),
        onAbort: (what) => showLine("Cobalt stopped: " + what),
    };
    // From file:// the browser fetches no files, so the program comes with
    // its WebAssembly embedded; served, the two load as they are, smaller.
    const program = document.createElement("script");
    program.src = location.protocol === "file:" ? "cobalt-file.js" : "cobalt.js";
    program.onerror = () => showLine(`Cobalt could not load its program, ${program.getAttribute("src")}.`);
    document.body.appendChild(program);
})();
