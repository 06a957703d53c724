# Front door of the project: each target installs what is missing, then builds with a preset.
JOBS ?= $(shell nproc)
SIGHTRUN_ARGS ?=
# Debian's own Python, which has the Debian packages the tools use (matplotlib for the report
# and the level checker's charts; a python3 earlier on PATH, such as a pyenv one, does not see them).
DEBIAN_PYTHON ?= /usr/bin/python3
# Where `make levels-report` leaves levels-report.json and its charts.
LEVELS_REPORT_DIR ?= build/levels-report

.PHONY: play test check test-sanitizers test-bot test-package package test-web web web-build bench fuzz deps clean format levels-report
# The targets run one after another; the builds inside them use $(JOBS) jobs.
.NOTPARALLEL:

deps:
	@scripts/install-deps

play: deps
	scripts/configure release
	cmake --build --preset release -j $(JOBS) --target sightrun
	scripts/play $(SIGHTRUN_ARGS)

# The checks that take seconds come first, so that a formatting slip or an include against the
# layering fails before the builds; then every test under the sanitizers; then the bot's run over
# every level in a release build, the Debian package built from that build, unpacked and run;
# then the browser build, played in headless Chromium.
test: check test-sanitizers test-bot test-package test-web

check: deps
	scripts/check-format
	python3 scripts/check_layers_test.py
	python3 tools/tests/finish_view_test.py
	$(DEBIAN_PYTHON) tools/tests/analytics_report_test.py
	python3 tools/tests/levels_test.py
	scripts/check_layers.py
	scripts/check-content

test-sanitizers: deps
	scripts/configure asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

test-bot: deps
	JOBS=$(JOBS) scripts/test-bot

test-package: deps
	JOBS=$(JOBS) scripts/test-package

# The Debian package, from the release build: build/release/sightrun_<version>_amd64.deb.
package: deps
	JOBS=$(JOBS) scripts/package

test-web: deps
	JOBS=$(JOBS) scripts/test-web

# The browser version: built into build/web/site (the libraries it needs are built once and cached),
# then served on 127.0.0.1 until stopped.
web-build: deps
	JOBS=$(JOBS) scripts/web-build

web: web-build
	scripts/web-serve

bench: deps
	scripts/configure release
	cmake --build --preset release -j $(JOBS)
	scripts/bench

# The level checker over the shipped list (release build), then its charts. The charts are drawn
# even when a level cannot be passed, and the target then fails.
levels-report: deps
	scripts/configure release
	cmake --build --preset release -j $(JOBS) --target sightrun
	mkdir -p $(LEVELS_REPORT_DIR)
	status=0; build/release/app/sightrun --check-levels --report-dir $(LEVELS_REPORT_DIR) || status=$$?; \
	$(DEBIAN_PYTHON) tools/level_report.py $(LEVELS_REPORT_DIR)/levels-report.json --out $(LEVELS_REPORT_DIR) && exit $$status

fuzz: deps
	scripts/fuzz

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
