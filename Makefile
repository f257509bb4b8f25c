# XingHeng: set-up, build, run and test on a Debian machine.
#   make run    installs what is missing, builds, starts the program
#   make test   installs what is missing, builds, runs every test
BUILD    ?= build
SANBUILD ?= build-sanitize
CLANGBUILD ?= build-clang
JOBS     ?= $(shell nproc)

# Debian packages the build, the tests and the window program need.
PACKAGES = g++ cmake make pkg-config libgtest-dev libbenchmark-dev \
           qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev \
           fonts-arphic-uming fonts-noto-cjk fonts-liberation \
           xvfb xauth libicu-dev icu-devtools tzdata nodejs xdotool imagemagick \
           clang libclang-rt-14-dev
# Text out of the printed PDF pages (tests of printing).
PACKAGES += poppler-utils
# The chart library's database.
PACKAGES += libsqlite3-dev sqlite3
# The precise ephemeris and house systems, and its files for 1800-2400.
PACKAGES += libswe-dev swe-basic-data
# The translations: lrelease at build time, lupdate for new texts; OpenCC
# and Python for the tool that makes the Chinese catalogues.
PACKAGES += qt6-l10n-tools qt6-tools-dev opencc python3
# PNG files written straight through libpng.
PACKAGES += libpng-dev zlib1g-dev
# The layout of the C++ sources (tools/format/apply.sh, the test format_is_kept).
PACKAGES += clang-format
# The memory of a large import, measured by tools/bench/import_memory.sh.
PACKAGES += time
# The Debian package (make deb, make test-deb): dpkg-deb and dpkg-shlibdeps,
# the icons rendered from their SVG, the checks of the desktop entry and of
# the AppStream file, the manual page.
PACKAGES += dpkg-dev librsvg2-bin desktop-file-utils appstream man-db

SUDO = $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps configure build run test test-clang sanitize accuracy bench clean planet-dat fuzz calendar-check deb test-deb

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi
	@# npm installs the reference packages of make calendar-check and make
	@# planet-dat; Debian packages it apart from nodejs (other node builds
	@# bring their own).
	@command -v npm >/dev/null 2>&1 || { $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq npm; }

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -x $(BUILD)/app/xingheng ]; then cd data && exec ../$(BUILD)/app/xingheng; \
	else $(BUILD)/cli/xingheng-cli natal; fi

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) -LE accuracy

# The same build and tests with clang (warnings are errors there too).
test-clang: deps
	CC=clang CXX=clang++ cmake -S . -B $(CLANGBUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(CLANGBUILD) -j $(JOBS)
	cd $(CLANGBUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) -LE accuracy

# AddressSanitizer with its leak check, UndefinedBehaviorSanitizer and the
# float-to-integer overflow check.
sanitize: deps
	cmake -S . -B $(SANBUILD) -DCMAKE_BUILD_TYPE=Debug -DXH_SANITIZE=ON -DXH_BENCHMARKS=OFF
	cmake --build $(SANBUILD) -j $(JOBS)
	cd $(SANBUILD) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
	  ctest --output-on-failure -j $(JOBS) -LE accuracy

accuracy: build
	cd $(BUILD) && ctest --output-on-failure -L accuracy && cat tmp/accuracy.md

# The solar terms, four pillars and equation of time of 1901-2100 against a
# precise ephemeris and an independent converter (npm packages installed
# into tools/calendar-check/node_modules by the script).
calendar-check: build
	sh tools/calendar-check/run.sh $(BUILD)

# Fits data/planet.dat again to reference positions made with npm packages
# (installed into tools/fit-planets/node_modules by the script).
planet-dat: build
	sh tools/fit-planets/run.sh planet-dat $(BUILD)

# Fuzzes the readers of what users hand the program (clang's libFuzzer):
# planet.dat, chart files (an accepted file written back reads the same),
# the atlas and its search, AAF and CSV files (their accepted records
# exported and read again give the same charts). Each runs FUZZ_TIME seconds, or FUZZ_RUNS
# executions when that is given (make fuzz FUZZ_RUNS=200000, as CI does).
FUZZ_TIME ?= 60
FUZZ_RUNS ?=
FUZZ_LIMIT = $(if $(FUZZ_RUNS),-runs=$(FUZZ_RUNS),-max_total_time=$(FUZZ_TIME))
FUZZ_DIR = $(BUILD)/fuzz
# The core library goes with every target, with the Swiss Ephemeris that its
# fixed stars and the precise ephemeris call.
FUZZ_CORE = $(wildcard core/*.cpp core/ephemeris/*.cpp core/precise/*.cpp) -lswe
FUZZ_CXX = clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
	  -ffp-contract=off -fno-fast-math -I.
# The AAF and CSV readers with what they need of the library (SQLite, the
# Swiss Ephemeris through the charts' identity).
FUZZ_LIBRARY = library/aaf.cpp library/csv.cpp library/encodings.cpp library/folders.cpp \
	  library/formats.cpp library/chart_library.cpp civil/zone_names.cpp civil/atlas.cpp \
	  $(wildcard chart/*.cpp) $(FUZZ_CORE) -lsqlite3 -licui18n -licuuc
fuzz: deps
	mkdir -p $(FUZZ_DIR)/planet_dat $(FUZZ_DIR)/chart_file $(FUZZ_DIR)/atlas $(FUZZ_DIR)/aaf $(FUZZ_DIR)/csv
	$(FUZZ_CXX) tools/fuzz/planet_dat_fuzz.cpp $(FUZZ_CORE) -o $(FUZZ_DIR)/planet_dat_fuzz
	$(FUZZ_CXX) tools/fuzz/chart_file_fuzz.cpp $(wildcard chart/*.cpp) \
	  $(FUZZ_CORE) -o $(FUZZ_DIR)/chart_file_fuzz
	$(FUZZ_CXX) tools/fuzz/atlas_fuzz.cpp civil/atlas.cpp $(FUZZ_CORE) -o $(FUZZ_DIR)/atlas_fuzz
	$(FUZZ_CXX) tools/fuzz/aaf_fuzz.cpp $(FUZZ_LIBRARY) -o $(FUZZ_DIR)/aaf_fuzz
	$(FUZZ_CXX) tools/fuzz/csv_fuzz.cpp $(FUZZ_LIBRARY) -o $(FUZZ_DIR)/csv_fuzz
	cp data/planet.dat $(FUZZ_DIR)/planet_dat/
	cp tools/fuzz/seeds/*.chart $(FUZZ_DIR)/chart_file/
	head -c 4000 data/atlas.tsv > $(FUZZ_DIR)/atlas/head.tsv
	cp cli/tests/atlas_small.tsv $(FUZZ_DIR)/atlas/
	cp tools/fuzz/seeds/*.aaf $(FUZZ_DIR)/aaf/
	cp tools/fuzz/seeds/*.csv $(FUZZ_DIR)/csv/
	$(FUZZ_DIR)/planet_dat_fuzz $(FUZZ_LIMIT) -max_len=32768 $(FUZZ_DIR)/planet_dat
	$(FUZZ_DIR)/chart_file_fuzz $(FUZZ_LIMIT) -max_len=1024 -dict=tools/fuzz/chart_file.dict \
	  $(FUZZ_DIR)/chart_file
	$(FUZZ_DIR)/atlas_fuzz $(FUZZ_LIMIT) -max_len=4096 $(FUZZ_DIR)/atlas
	$(FUZZ_DIR)/aaf_fuzz $(FUZZ_LIMIT) -max_len=2048 -dict=tools/fuzz/aaf.dict $(FUZZ_DIR)/aaf
	$(FUZZ_DIR)/csv_fuzz $(FUZZ_LIMIT) -max_len=2048 -dict=tools/fuzz/csv.dict $(FUZZ_DIR)/csv

# xingheng_VERSION_ARCH.deb in $(BUILD): the two programs under /usr, their
# data files, desktop entry, icons, AppStream file and manual page.
deb: deps
	@command -v dpkg-deb >/dev/null 2>&1 && command -v dpkg-shlibdeps >/dev/null 2>&1 || \
	  { echo "make deb needs dpkg-deb and dpkg-shlibdeps: apt-get install dpkg-dev"; exit 1; }
	@command -v rsvg-convert >/dev/null 2>&1 || \
	  { echo "make deb needs rsvg-convert for the icons: apt-get install librsvg2-bin"; exit 1; }
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && cpack -G DEB

# Installs the package, runs both programs from /usr/bin, validates the
# desktop entry and the AppStream file, and removes the package again.
test-deb:
	tools/package/test_deb.sh $(BUILD)

bench: build
	@for b in $(BUILD)/*/bench_*; do [ -x $$b ] && $$b; done

clean:
	rm -rf $(BUILD) $(SANBUILD) $(CLANGBUILD)
